#pragma once
// The frame texts of a printed sheet: the file beside the map (the map file's
// name with the extension ".zof") and the dialog "ZaramForm" that fills it.
//
// The file is Windows-1251 text with CRLF line ends, no header, written whole
// each time:
//    1 coordinate system          (Edit1)
//    2 organisation               (Edit7)
//    3 stamp                      (Edit3)
//    4 top left, second line      (Edit2)
//    5 top right, second line     (Edit4)
//    6 top centre, second line    (Edit8)
//    7 the scale: "1:" and the denominator (Label5, Edit6)
//    8 the scale in words         (Label6)
//    9 contour interval           (Edit5)
//   10 height system              (Label3)
//   11 number k1 of lines of the declination note
//   12 .. 11 + k1: the declination note ("%" stands for the degree sign) (Memo1)
//   12 + k1: number k2 of lines of the imprint note
//   13 + k1 .. 12 + k1 + k2: the imprint note (Memo2)
// Lines after the last note line are not read.

#include <QDialog>

#include <cstdint>
#include <string>
#include <vector>

class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The contents of a frame texts file.
struct TZaramTexts {
    std::string CoordSystem;  // line 1
    std::string Organisation; // line 2
    std::string Stamp;        // line 3
    std::string TopLeft;      // line 4
    std::string TopRight;     // line 5
    std::string TopCentre;    // line 6
    std::string ScaleText;    // line 7, "1:25000"
    std::string ScaleWords;   // line 8
    std::string Contours;     // line 9
    std::string HeightSystem; // line 10
    std::vector<std::string> Declination; // the declination note
    std::vector<std::string> Imprint;     // the imprint note
    friend bool operator==(const TZaramTexts&, const TZaramTexts&) = default;
};

// The scale field of the dialog empty, or not a whole number (after the
// quoted text).
extern const char* const ScaleMissingMessage;
extern const char* const ScaleNotNumberMessage;

// "Файл с зарамочным оформлением не создан"
extern const char* const ZofMissingMessage;

// The frame texts file of a map: MapFile with its extension replaced by
// ".zof"; an existing file whose name differs only in case is taken.
std::string ZofFileName(const std::string& MapFile);

// The file's lines for the texts (UTF-8; the writer converts).
std::vector<std::string> ZofLines(const TZaramTexts& Texts);
// The texts of a file's lines. False, Texts untouched and Error the reason
// (for the user) when a count line is not a number of lines or the file ends
// before its last line.
bool ParseZofLines(const std::vector<std::string>& Lines, TZaramTexts& Texts, std::string& Error);
// Reads and checks a whole file. False, Texts untouched and Message the text
// to show when the file cannot be read or is malformed.
bool ReadZofFile(const std::string& FileName, TZaramTexts& Texts, std::string& Message);
// Writes the file whole (to a temporary file renamed over the old one).
// Throws EFileError when it cannot be written.
void WriteZofFile(const std::string& FileName, const TZaramTexts& Texts);

// The scale in words for the denominator N: "В 1 сантиметре 250 метров",
// "В 1 сантиметре 1 километр", "... 2 километра", "... 5 километров".
std::string ScaleInWords(int32_t N);

class TZaramForm : public QDialog {
    Q_OBJECT
public:
    explicit TZaramForm(QWidget* owner = nullptr);
    ~TZaramForm() override;

    // Components (objectName = the member's name), laid out like the sheet.
    QLineEdit* Edit1;  // coordinate system
    QLineEdit* Edit7;  // organisation
    QLineEdit* Edit3;  // stamp
    QLineEdit* Edit2;  // top left, second line
    QLineEdit* Edit8;  // top centre, second line
    QLineEdit* Edit4;  // top right, second line
    QFrame* Shape1;    // stands for the map
    QPlainTextEdit* Memo1; // declination note
    QLabel* Label5;    // "1:"
    QLineEdit* Edit6;  // scale denominator
    QLabel* Label6;    // the scale in words
    QPlainTextEdit* Memo2; // imprint note
    QLineEdit* Edit5;  // contour interval
    QLabel* Label3;    // height system (not editable, but stored)
    QPushButton* ReadButton; // "Прочитать"
    QPushButton* SaveBtn;    // "Сохранить"
    QPushButton* CancelBtn;  // closes the dialog

    // Handlers.
    void FormCreate();      // the defaults
    void Edit6Change();     // the scale in words for Edit6
    void SaveBtnClick();    // writes the file and closes with OK
    void ReadButtonClick(); // reads the file into the fields

    // What the fields hold, and the fields from texts.
    TZaramTexts Texts() const;
    void SetTexts(const TZaramTexts& Texts);
    // The file the dialog reads and writes: from the main window's
    // MapFileName (".zof" in the working folder when no map is open).
    std::string FileName() const;
};

// The menu command's part: creates the dialog, shows it modally and frees it.
void ShowZaramForm(QWidget* Owner);
