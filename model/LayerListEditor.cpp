/*
 * Edits a layer list: a text box with one layer per line, stored in an RTF list file, next to a
 * box of sign names to build new layers from. Load fills both boxes and has to come first, because
 * ChooseLayer pairs row i of the names box with semantics line i of the main form. Layers and
 * SetLayers convert between the text box and a vector, and WriteList stores such a vector. A list
 * file that could not be read sets ListUnreadable_, which blocks later writes.
 */
#include "model/LayerListEditor.h"

#include "common/MainFormBase.h"
#include "model/ZnakUnit.h"
#include "platform/Files.h"
#include "platform/Numbers.h"
#include "platform/RtfList.h"
#include "platform/UiServices.h"
#include "platform/Widgets.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QTextBlock>

TLayerListEditor::TLayerListEditor(QListWidget* Names, QPlainTextEdit* List, std::string (*ListFile)(), bool TrimLeft)
    : Names_(Names), List_(List), ListFile_(ListFile), TrimLeft_(TrimLeft)
{
}

const std::vector<std::string>& TLayerListEditor::SemanticsLines()
{
    // Static because the function returns a reference, which must stay valid when there is no main
    // form or text box.
    static const std::vector<std::string> none;
    return Form1 && Form1->RichEdit1 ? Form1->RichEdit1->Lines : none;
}

std::string TLayerListEditor::TrimBlanks(std::string s, bool Left)
{
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
    if (!Left) return s;
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    return s.substr(i);
}

bool TLayerListEditor::PlainLayerName(const std::string& name)
{
    if (name.empty() || name == "." || name == "..") return false;
    if (name.find_first_of("/\\") != std::string::npos) return false;
    // The cast keeps UTF-8 bytes from 0x80 up, such as Cyrillic letters, from counting as negative
    // and so as control characters.
    for (char ch : name)
        if (static_cast<unsigned char>(ch) < 0x20) return false;
    return true;
}

bool TLayerListEditor::SamePath(const std::string& a, const std::string& b)
{
    // Compares text only, so a relative and an absolute path to one file differ. QString folds the
    // case of non-ASCII letters too.
    return QString::fromStdString(NormalizeSeparators(a))
               .compare(QString::fromStdString(NormalizeSeparators(b)), Qt::CaseInsensitive)
           == 0;
}

QListWidget* TLayerListEditor::NewNamesBox(QWidget* parent, const char* Name)
{
    auto* box = new QListWidget(parent);
    box->setObjectName(Name);
    box->setSelectionMode(QAbstractItemView::ExtendedSelection);
    return box;
}

QPlainTextEdit* TLayerListEditor::NewListBox(QWidget* parent, const char* Name)
{
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(Name);
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    return box;
}

std::vector<std::string> TLayerListEditor::Layers() const
{
    std::vector<std::string> out;
    for (QTextBlock b = List_->document()->begin(); b.isValid(); b = b.next()) {
        std::string line = TrimBlanks(b.text().toStdString(), TrimLeft_);
        if (!line.empty()) out.push_back(std::move(line));
    }
    return out;
}

void TLayerListEditor::SetLayers(const std::vector<std::string>& layers)
{
    QString text;
    for (size_t i = 0; i < layers.size(); ++i) {
        if (i) text += QLatin1Char('\n');
        text += QString::fromStdString(layers[i]);
    }
    List_->setPlainText(text);
}

void TLayerListEditor::Load()
{
    Names_->clear();
    for (const std::string& line : SemanticsLines()) Names_->addItem(QString::fromStdString(SemanticsName(line)));
    List_->clear();
    const std::string list = ListFile_();
    // A missing file is no error: the list stays empty and WriteList may still write it.
    if (!FileExists(list)) return;
    try {
        SetLayers(ReadRtfList(list));
    } catch (const EFileError& e) {
        ListUnreadable_ = true;
        Ui().ShowMessage(e.what());
    }
}

bool TLayerListEditor::WriteList(const std::vector<std::string>& layers)
{
    if (ListUnreadable_) {
        Ui().ShowMessage("Список слоев " + ListFile_() + " не прочитан и не перезаписывается.");
        return false;
    }
    try {
        WriteRtfList(ListFile_(), layers);
    } catch (const EFileError& e) {
        Ui().ShowMessage(e.what());
        return false;
    }
    return true;
}

// Layer becomes First followed by the codes of the selected rows, and Chosen holds their items.
// Both may be partly filled when the result is false, so use them only on true.
bool TLayerListEditor::ChooseLayer(const std::string& First, std::vector<std::string>& Layer,
                                   std::vector<QListWidgetItem*>& Chosen)
{
    const std::vector<std::string>& lines = SemanticsLines();
    Layer = {First};
    Chosen.clear();
    for (int i = 0; i < Names_->count(); ++i) {
        QListWidgetItem* item = Names_->item(i);
        if (!item->isSelected()) continue;
        if (i >= static_cast<int>(lines.size())) continue; // the list changed under the form
        const std::vector<std::string> fields = SemanticsFields(lines[static_cast<size_t>(i)]);
        int32_t code = 0;
        if (fields.size() < 2 || !TryStrToInt(fields[1], code)) {
            Ui().ShowMessage("В строке семантики нет кода: " + lines[static_cast<size_t>(i)]);
            return false;
        }
        Layer.push_back(IntToStr(code));
        Chosen.push_back(item);
    }
    if (Chosen.empty()) {
        Ui().ShowMessage("Не отобраны элементы слоя!");
        return false;
    }
    // With the flag set, WriteList shows its message and returns false before writing, so the
    // empty list never reaches the file.
    if (ListUnreadable_) return WriteList({}); // says why nothing is written
    return true;
}

QString TLayerListEditor::Selected() const
{
    // Qt separates selected lines with U+2029, not '\n'. Only trailing separators are cut; those
    // between lines stay.
    QString selected = List_->textCursor().selectedText();
    while (selected.endsWith(QChar(0x2029))) selected.chop(1);
    return selected;
}
