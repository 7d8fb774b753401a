#pragma once
// Joining map sheets of one file family into one new map: a sheet record
// covering all the sheets, an object file with every object of every sheet
// renumbered, and a names file with every name; sheets of another 6-degree
// zone are re-projected into the zone of the join. The families:
//   plane       .bim objects, .orm sheet record (ROrn), .nzm names, .uzl nodes
//   geographic  .bis objects, .orn sheet record (ROrn), .naz names, .uzs nodes
//   older       .bin objects, .or sheet record (48 bytes), .nam names, .uzl nodes
// The join leaves the new map loaded as the open map.

#include "common/Types.h"

#include <QDialog>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class TCanvas;

// The older sheet record (.or), 48 bytes, little-endian:
//   0 largest X (north), 8 smallest X (south), 16 largest Y (east),
//   24 smallest Y (west), 32 axial meridian in radians (8-byte reals),
//   40 coordinate kind (1 rectangular, 2 geographic), 41..47 kept as read.
using TOrRecord = std::array<uint8_t, 48>;
struct TOrFields {
    double Xmax = 0, Xmin = 0, Ymax = 0, Ymin = 0, L0 = 0;
    uint8_t Kind = 0;
};
TOrFields OrFields(const TOrRecord& r);
// The record with those fields put in; bytes 41..47 stay.
TOrRecord WithOrFields(TOrRecord r, const TOrFields& f);
// A file of anything but 48 bytes is refused with EReadError naming it;
// EFileError when it cannot be opened. Writing goes through the atomic writer.
TOrRecord ReadOrFile(const std::string& path);
void WriteOrFile(const std::string& path, const TOrRecord& r);

// The axial meridian in whole degrees, round(L0 in degrees), and the zone of
// the join it gives: m div 6 + 1.
int32_t MeridianDegrees(double L0);
int32_t ZoneOfMeridian(int32_t degrees);

// Joins .bim sheets (RecordExt ".orm") or .bis sheets (RecordExt ".orn"),
// Files being the full names of the marked files in the order of the file
// list, into Name (a bare name, written to the folder of the first file);
// Meridian is the axial meridian of the join in whole degrees. Canvas is the
// map canvas: the view is fitted to it and the map image (when there is a
// main window) resized to the joined view and filled white.
// Objects are numbered 0, 1, ... in sheet order; a kind-4 partner number is
// mapped through its own sheet's old → new numbers (an empty text is no
// partner; a number no object of the sheet has keeps its text and is reported
// in one message after the join). Node numbers are shifted past those of the
// sheets before, and the nodes of the sheets' node files (".uzs" beside .bis
// objects, else ".uzl")
// become the joined map's node list, written beside it; the nodes of the map
// open before are not the join's.
// When the common name is a map already (its object file, sheet record, names
// or node file exists) the user is asked first; No writes nothing (false).
// A missing sheet record, a read or write failure or a kind-4 partner text
// that is not an integer ends the join with the exception; then the map open
// before is put back as it was (files already written stay). A sheet without
// its object file is reported by the reader and adds no objects; a sheet
// without a names file adds no names. False (the map before put back) when
// the user declined to overwrite a file read with errors, or no file is given.
bool JoinSheets(TCanvas& Canvas, const std::vector<std::string>& Files, const std::string& Name,
                const std::string& RecordExt, int32_t Meridian);
// The same for .bin sheets (RecordExt ".or").
bool JoinBinSheets(TCanvas& Canvas, const std::vector<std::string>& Files, const std::string& Name,
                   const std::string& RecordExt, int32_t Meridian);

// The sheet join dialog "Объединить файлы".
class TJoinForm : public QDialog {
    Q_OBJECT
public:
    explicit TJoinForm(QWidget* owner = nullptr);

    QComboBox* DriveComboBox1 = nullptr;
    QListWidget* DirectoryListBox1 = nullptr;
    QListWidget* FileListBox1 = nullptr; // mask "*.bim;*.bis;*.bin;", several files may be marked
    QLabel* Label1 = nullptr;            // "Имя общего файла"
    QLineEdit* Edit1 = nullptr;          // the common name
    QLabel* Label2 = nullptr;            // "Объединить в зоне"
    QLineEdit* Edit2 = nullptr;          // the zone number
    QToolButton* SpeedButton1 = nullptr; // shows the note while down
    QPlainTextEdit* Memo1 = nullptr;     // the note
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    // The folder the file list shows.
    std::string Directory() const { return Directory_; }
    void SetDirectory(const std::string& folder);
    // The full names of the marked files, in the order of the file list.
    std::vector<std::string> MarkedFiles() const;

    void OKBtnClick();
    void CancelBtnClick();
    void SpeedButton1Click();

private:
    void FillLists();
    std::string Directory_;
    std::vector<std::string> Marked_;
};
