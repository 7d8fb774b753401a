#pragma once
// The part both layer-list forms share (the code layers of "Формирование
// слоев" and the DXF layer sets of "Создание слоев"): the names of the
// loaded semantics lines to choose signs from, the editable list of layers
// (one name a paragraph) and the list file it is read from and written to.

#include <QString>

#include <string>
#include <vector>

class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QWidget;

class TLayerListEditor {
public:
    // TrimLeft: the layer names of the list lose their leading blanks too
    // (their trailing blanks always).
    TLayerListEditor(QListWidget* Names, QPlainTextEdit* List, std::string (*ListFile)(), bool TrimLeft);

    // The paragraphs of the list box (blank ones left out).
    std::vector<std::string> Layers() const;
    void SetLayers(const std::vector<std::string>& layers);
    // The names of the semantics lines into the names box, the list from
    // its file when there is one. A list that cannot be read is reported and
    // is never written over (its layers would be lost).
    void Load();
    bool ListUnreadable() const { return ListUnreadable_; }
    // The list file written; false (with a message) when it was not.
    bool WriteList(const std::vector<std::string>& layers);
    // The layer of the chosen names: First, then the code of each chosen
    // semantics line, top to bottom; Chosen their items. False (with a
    // message) when a chosen line has no code, when none is chosen, or when
    // the list could not be read (nothing may be added to it).
    bool ChooseLayer(const std::string& First, std::vector<std::string>& Layer,
                     std::vector<QListWidgetItem*>& Chosen);
    // The selected text of the list without the paragraph marks at its end.
    QString Selected() const;

    // A name that can be a layer file beside its list: not empty, not "." or
    // "..", no folder parts and no control characters.
    static bool PlainLayerName(const std::string& name);
    // The same file name, whatever the case and the folder separators.
    static bool SamePath(const std::string& a, const std::string& b);
    // The widgets of the form: the names box (several names chosen at once)
    // and the list box (lines not wrapped), named Name.
    static QListWidget* NewNamesBox(QWidget* parent, const char* Name);
    static QPlainTextEdit* NewListBox(QWidget* parent, const char* Name);

    // The semantics lines of the loaded classifier.
    static const std::vector<std::string>& SemanticsLines();
    // Blanks and tabs off the end (and the start when Left).
    static std::string TrimBlanks(std::string s, bool Left);

private:
    QListWidget* Names_;
    QPlainTextEdit* List_;
    std::string (*ListFile_)();
    bool TrimLeft_;
    bool ListUnreadable_ = false;
};
