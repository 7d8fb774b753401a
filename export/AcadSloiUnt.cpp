/*
 * Runs a dialog that creates, recolours and deletes DXF layers, kept as files whose first line is
 * a colour and whose other lines are sign codes, beside a list of layer names. The button handlers
 * check the name and colour, build the lines in the hidden RichEdit2 and write them out, while
 * Editor_ handles the name list and the choice of signs. Saving writes the layer file before the
 * list and deleting writes the list before removing the file, so a failure between the two steps
 * leaves at worst an unlisted file.
 */
#include "export/AcadSloiUnt.h"

#include "common/DVarGlob.h"
#include "common/MainFormBase.h"
#include "export/AcadUnt.h"
#include "model/LayerListEditor.h"
#include "model/SloysUnit.h"
#include "model/ZnakUnit.h"
#include "platform/Files.h"
#include "platform/Numbers.h"
#include "platform/RtfList.h"
#include "platform/UiServices.h"
#include "platform/Widgets.h"

#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

std::string Trim(std::string s) { return TLayerListEditor::TrimBlanks(std::move(s), true); }

// A name that can be a layer file beside the layer-set list: no folder
// parts, no control characters, and not one of the layer-set lists.
bool UsableLayerName(const std::string& name)
{
    if (!TLayerListEditor::PlainLayerName(name)) return false;
    const std::string file = AcadLayerFile(name);
    // The layer-set lists sit in the same folder as the layer files, so the compare is made on the
    // path the name leads to; a name that hit one of them would overwrite the list with a colour
    // and codes.
    return !TLayerListEditor::SamePath(file, PathJoin(ProgramFolder, "AcadSloys5.rtf"))
           && !TLayerListEditor::SamePath(file, PathJoin(ProgramFolder, "AcadSloys10.rtf"));
}

} // namespace

// ---------------------------------------------------------------------------
// Colour grid

const TColor TColorGrid::Colors[16] = {clBlack, clMaroon, clGreen, clOlive, clNavy, clPurple, clTeal,   clGray,
                                       clSilver, clRed,   clLime,  clYellow, clBlue, clFuchsia, clAqua, clWhite};

TColorGrid::TColorGrid(QWidget* parent) : QWidget(parent) { setMinimumSize(96, 96); }

QSize TColorGrid::sizeHint() const { return {128, 128}; }

void TColorGrid::SetForegroundIndex(int index)
{
    // The clamp keeps Foreground_ within 0 to 15, which ForegroundColor relies on when it indexes
    // Colors without a check.
    Foreground_ = std::clamp(index, 0, 15);
    update();
}

void TColorGrid::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const int cw = width() / 4, ch = height() / 4;
    for (int i = 0; i < 16; ++i) {
        const TColor c = Colors[i];
        // Cells run row by row: index 9, red, is column 1 of row 2, counted from zero.
        // mousePressEvent turns a position back into an index by the same layout.
        const QRect r((i % 4) * cw, (i / 4) * ch, cw, ch);
        p.fillRect(r, QColor(GetRValue(c), GetGValue(c), GetBValue(c)));
        p.setPen(Qt::gray);
        p.drawRect(r.adjusted(0, 0, -1, -1));
        if (i == Foreground_) {
            p.setPen(QPen(i == 0 ? Qt::white : Qt::black, 2));
            p.drawText(r, Qt::AlignCenter, QStringLiteral("FG"));
        }
    }
}

void TColorGrid::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) return;
    // The lower bound of 1 prevents a division by zero in a grid narrower than 4 pixels, and the
    // clamps give the strip left over by the division to the last column or row: at a width of 130
    // a cell is 32 wide, so x = 129 yields 4 and becomes 3.
    const int cw = std::max(1, width() / 4), ch = std::max(1, height() / 4);
    const int col = std::clamp(static_cast<int>(e->position().x()) / cw, 0, 3);
    const int row = std::clamp(static_cast<int>(e->position().y()) / ch, 0, 3);
    SetForegroundIndex(row * 4 + col);
    // The callback comes after the index is set, because ColorGrid1Click reads the new colour back
    // from the grid.
    if (OnClick) OnClick();
}

// ---------------------------------------------------------------------------
// The editor

TAcadSloiFrm::TAcadSloiFrm(QWidget* owner) : QDialog(owner)
{
    setObjectName("AcadSloiFrm");
    setWindowTitle(QStringLiteral("Создание слоев"));

    ListBox2 = TLayerListEditor::NewNamesBox(this, "ListBox2");
    RichEdit1 = TLayerListEditor::NewListBox(this, "RichEdit1");
    StaticText1 = new QLabel(QStringLiteral("Существующие слои"), this);
    StaticText1->setObjectName("StaticText1");
    Panel1 = new QFrame(this);
    Panel1->setObjectName("Panel1");
    Panel1->setFrameShape(QFrame::StyledPanel);
    StaticText2 = new QLabel(QStringLiteral("Название слоя"), Panel1);
    StaticText2->setObjectName("StaticText2");
    Edit1 = new QLineEdit(Panel1);
    Edit1->setObjectName("Edit1");
    RichEdit2 = new TRichEdit(this);
    RichEdit2->setObjectName("RichEdit2");
    RichEdit2->hide();
    DeleteButton = new QPushButton(QStringLiteral("Удалить"), Panel1);
    DeleteButton->setObjectName("DeleteButton");
    CancelBitBtn = new QPushButton(QStringLiteral("Close"), this);
    CancelBitBtn->setObjectName("CancelBitBtn");
    ColorGrid1 = new TColorGrid(Panel1);
    ColorGrid1->setObjectName("ColorGrid1");
    Edit2 = new QLineEdit(Panel1);
    Edit2->setObjectName("Edit2");
    StaticText3 = new QLabel(QStringLiteral("Цвет"), Panel1);
    StaticText3->setObjectName("StaticText3");
    SaveButton = new QPushButton(QStringLiteral("Сохранить"), Panel1);
    SaveButton->setObjectName("SaveButton");
    ChangeColButton = new QPushButton(QStringLiteral("Изменить цвет"), Panel1);
    ChangeColButton->setObjectName("ChangeColButton");
    SpeedButton1 = new QPushButton(QStringLiteral("Save"), this);
    SpeedButton1->setObjectName("SpeedButton1");

    ColorGrid1->OnClick = [this] { ColorGrid1Click(); };
    connect(RichEdit1, &QPlainTextEdit::selectionChanged, this, [this] { RichEdit1SelectionChange(); });
    connect(SaveButton, &QPushButton::clicked, this, [this] { SaveButtonClick(); });
    connect(DeleteButton, &QPushButton::clicked, this, [this] { DeleteButtonClick(); });
    connect(ChangeColButton, &QPushButton::clicked, this, [this] { ChangeColButtonClick(); });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(CancelBitBtn, &QPushButton::clicked, this, [this] { done(mrCancel); });

    auto* panel = new QGridLayout(Panel1);
    panel->addWidget(StaticText2, 0, 0, 1, 2);
    panel->addWidget(Edit1, 1, 0, 1, 2);
    panel->addWidget(StaticText3, 2, 0);
    panel->addWidget(Edit2, 2, 1);
    panel->addWidget(ColorGrid1, 3, 0, 1, 2);
    panel->addWidget(SaveButton, 4, 0);
    panel->addWidget(ChangeColButton, 4, 1);
    panel->addWidget(DeleteButton, 5, 0);
    auto* list = new QVBoxLayout;
    list->addWidget(StaticText1);
    list->addWidget(RichEdit1, 1);
    list->addWidget(SpeedButton1);
    auto* right = new QVBoxLayout;
    right->addWidget(Panel1);
    right->addStretch(1);
    right->addWidget(CancelBitBtn);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(ListBox2, 2);
    layout->addLayout(list, 1);
    layout->addLayout(right, 1);
    resize(760, 460);

    // Editor_ works on the two boxes, so they must exist first, and FormCreate loads through
    // Editor_, so it comes last. The selection handler connected above also uses Editor_ and must
    // not fire before this point.
    Editor_ = std::make_unique<TLayerListEditor>(ListBox2, RichEdit1, &AcadLayerSetFile, true);
    FormCreate();
}

// Defined here, where TLayerListEditor is complete: the header merely forward-declares it, and the
// unique_ptr needs the full type to delete it.
TAcadSloiFrm::~TAcadSloiFrm() = default;

std::vector<std::string> TAcadSloiFrm::Layers() const { return Editor_->Layers(); }

void TAcadSloiFrm::SetLayers(const std::vector<std::string>& layers) { Editor_->SetLayers(layers); }

void TAcadSloiFrm::FormCreate()
{
    Editor_->Load();
    RichEdit2->Lines.clear();
    Edit1->clear();
}

void TAcadSloiFrm::ColorGrid1Click()
{
    Edit2->setText(Q(ColorToString(ColorGrid1->ForegroundColor())));
}

void TAcadSloiFrm::RichEdit1SelectionChange()
{
    QString selected = Editor_->Selected();
    // Qt separates the lines of a selected text with U+2029; Edit1 has a single line, so a
    // selection over two names shows them with a blank between.
    selected.replace(QChar(0x2029), QLatin1Char(' '));
    Edit1->setText(selected);
}

void TAcadSloiFrm::SaveButtonClick()
{
    const std::string name = Trim(S(Edit1->text()));
    if (name.empty()) {
        Ui().ShowMessage("Не указано название слоя!");
        return;
    }
    const std::string color = Trim(S(Edit2->text()));
    if (color.empty()) {
        Ui().ShowMessage("Не указан цвет");
        return;
    }
    if (!UsableLayerName(name)) {
        Ui().ShowMessage("Недопустимое название слоя: " + name);
        return;
    }
    // The layer file: the colour, then the code of each chosen sign.
    std::vector<std::string> layer;
    std::vector<QListWidgetItem*> chosen;
    // A false result ends the save before a file is touched. The list items behind the codes come
    // back in chosen, so that they can be deselected once the layer is saved.
    if (!Editor_->ChooseLayer(color, layer, chosen)) return;
    // The layer's file first, so that a listed layer always has its codes.
    RichEdit2->Lines = layer;
    // For a family other than 5 the write depends on KeepFamily5Layer; if it returns false,
    // neither the layer file nor the list is written.
    if (ScaleFamily != 5 && !KeepFamily5Layer(name)) return;
    try {
        WriteRtfList(FamilyLayerFileToWrite(name, ScaleFamily), RichEdit2->Lines);
    } catch (const EFileError& e) {
        Ui().ShowMessage(e.what());
        return;
    }
    std::vector<std::string> layers = Layers();
    layers.push_back(name);
    if (!Editor_->WriteList(layers)) return;
    SetLayers(layers);
    for (QListWidgetItem* item : chosen) item->setSelected(false);
    // Edit2 keeps its text, so the next layer can take the same colour; after a recolouring it is
    // cleared.
    Edit1->clear();
}

void TAcadSloiFrm::ChangeColButtonClick()
{
    const std::string name = Trim(S(Edit1->text()));
    if (name.empty()) {
        Ui().ShowMessage("Не указано название слоя!");
        return;
    }
    const std::string color = Trim(S(Edit2->text()));
    if (color.empty()) {
        Ui().ShowMessage("Не указан цвет");
        return;
    }
    const std::string file = AcadLayerFile(name);
    if (!UsableLayerName(name) || !FileExists(file)) {
        // Only an existing layer is recoloured; nothing else is written.
        Ui().ShowMessage("Нет файла " + file);
        return;
    }
    if (ScaleFamily != 5 && !KeepFamily5Layer(name)) return;
    try {
        RichEdit2->Lines = ReadRtfList(file);
        // The first line is the colour and the codes after it stay as they are: a file of a colour
        // and three codes still has four lines. An empty file gets the colour as its single line.
        if (RichEdit2->Lines.empty()) RichEdit2->Lines.push_back(color);
        else RichEdit2->Lines.front() = color;
        // a family-5 layer read from its older plain file is written to its own
        WriteRtfList(FamilyLayerFileToWrite(name, ScaleFamily), RichEdit2->Lines);
    } catch (const EFileError& e) {
        Ui().ShowMessage(e.what());
        return;
    }
    Edit1->clear();
    Edit2->clear();
}

void TAcadSloiFrm::DeleteButtonClick()
{
    // The name comes from the selection in the list, not from Edit1, and has to equal a whole
    // entry after trimming; a selected part of a name that is not itself an entry deletes nothing.
    const QString selected = Editor_->Selected();
    if (selected.contains(QChar(0x2029))) return; // more than one line: not a layer name
    const std::string name = Trim(S(selected));
    std::vector<std::string> layers = Layers();
    if (name.empty() || std::find(layers.begin(), layers.end(), name) == layers.end()) return;
    // Every line equal to the name goes, so duplicates leave the list together.
    layers.erase(std::remove(layers.begin(), layers.end(), name), layers.end());
    // The list first: it never names a layer whose file is gone.
    if (!Editor_->WriteList(layers)) return;
    SetLayers(layers);
    // only the family's own file: a plain file a family-5 layer was read
    // from may be family 10's layer too
    if (UsableLayerName(name) && (ScaleFamily == 5 || KeepFamily5Layer(name))) {
        const std::string file = FamilyLayerFileToWrite(name, ScaleFamily);
        // A file that does not exist is no error. If the removal fails, the name is already off
        // the list, so the message reports a leftover file, not a listed layer.
        if (FileExists(file) && !QFile::remove(Q(file))) Ui().ShowMessage("Не удалось удалить файл " + file);
    }
}

void TAcadSloiFrm::SpeedButton1Click()
{
    // Writes the names as edited by hand in the box. Changing a name here does not rename its
    // layer file; the files are handled by the other buttons.
    Editor_->WriteList(Layers());
}

void ShowAcadSloiFrm(QWidget* Owner)
{
    TAcadSloiFrm form(Owner);
    Ui().ShowModal(form);
}
