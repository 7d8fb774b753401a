#pragma once
// Printed pages measured by outside readers: a page drawn by poppler (PDF)
// or Ghostscript (PostScript), the dark runs along a row of it, the distance
// between two lines, and the heights of the words pdftotext finds.

#include "platform/OutsideTools.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

// The first page of File drawn at Dpi into the picture file Png (removed
// first); a null picture when the reader failed.
inline QImage DrawnPage(const std::string& file, int dpi, const std::string& png)
{
    const bool pdf = file.size() > 4 && file.substr(file.size() - 4) == ".pdf";
    QFile::remove(Qs(png));
    const TToolRun run =
        pdf ? RunTool("pdftoppm", {"-r", QString::number(dpi), "-png", "-singlefile", "-f", "1", "-l", "1", Qs(file),
                                   Qs(png.substr(0, png.size() - 4))})
            : RunTool("gs", {"-dBATCH", "-dNOPAUSE", "-dSAFER", "-q", "-sDEVICE=pnggray", "-r" + QString::number(dpi),
                             "-dFirstPage=1", "-dLastPage=1", Qs("-sOutputFile=" + png), Qs(file)});
    EXPECT_TRUE(run.Ok()) << run.Errors;
    QImageReader::setAllocationLimit(0);
    return QImage(Qs(png)).convertToFormat(QImage::Format_RGB32);
}

// The centres (pixels) of the dark runs along a row of the picture.
inline std::vector<double> RunCentres(const QImage& img, int row)
{
    std::vector<double> centres;
    int start = -1;
    for (int x = 0; x <= img.width(); ++x) {
        const bool dark = x < img.width() && qGray(img.pixel(x, row)) < 128;
        if (dark && start < 0) start = x;
        if (!dark && start >= 0) {
            centres.push_back((start + x - 1) / 2.0);
            start = -1;
        }
    }
    return centres;
}

// The distance (pixels) between the two lines, measured on the rows a
// quarter, half and three quarters down the lines (Top..Bottom pixels).
inline double LineDistance(const QImage& img, int top, int bottom)
{
    double sum = 0;
    int n = 0;
    for (const int row : {top + (bottom - top) / 4, (top + bottom) / 2, top + 3 * (bottom - top) / 4}) {
        const std::vector<double> c = RunCentres(img, row);
        EXPECT_EQ(c.size(), 2u) << "row " << row;
        if (c.size() != 2) continue;
        sum += c[1] - c[0];
        ++n;
    }
    return n ? sum / n : 0;
}

// The heights (points) of the words' boxes pdftotext finds, by word.
inline std::map<std::string, double> WordHeights(const std::string& pdf)
{
    std::map<std::string, double> h;
    const TToolRun run = RunTool("pdftotext", {"-bbox", Qs(pdf), "-"});
    EXPECT_TRUE(run.Ok()) << run.Errors;
    const QRegularExpression word(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>");
    auto it = word.globalMatch(Qs(run.Output));
    while (it.hasNext()) {
        const auto m = it.next();
        h[m.captured(5).toStdString()] = m.captured(4).toDouble() - m.captured(2).toDouble();
    }
    return h;
}
