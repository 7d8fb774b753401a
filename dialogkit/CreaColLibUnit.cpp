#include "dialogkit/CreaColLibUnit.h"

#include "platform/Files.h"
#include "platform/Numbers.h"
#include "platform/TextCodec.h"
#include "platform/UiServices.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <string>
#include <vector>

namespace {

const char* const kMarkLetters[3] = {"R", "G", "B"};
constexpr TColor kMarkColors[3] = {clRed, clLime, clBlue};

} // namespace

TCreaColLibForm::TCreaColLibForm(QWidget* owner) : QDialog(owner)
{
    setObjectName("CreaColLibForm");
    setWindowTitle(QStr("Создание библиотеки цветов"));

    auto* mixer = new QGridLayout;
    for (size_t i = 0; i < 3; ++i) {
        const int row = static_cast<int>(i);
        Marks[i] = new TColorShape(this, ("Shape" + std::to_string(i + 1)).c_str(), true);
        Marks[i]->SetColor(kMarkColors[i]);
        Marks[i]->setFixedSize(16, 16);
        MarkLabels[i] = NewLabel(this, ("Label" + std::to_string(i + 10)).c_str(), kMarkLetters[i]);
        Edits[i] = NewEdit(this, ("Edit" + std::to_string(i + 1)).c_str());
        Edits[i]->setMaximumWidth(50);
        ScrollBars[i] = new QScrollBar(Qt::Horizontal, this);
        ScrollBars[i]->setObjectName(("ScrollBar" + std::to_string(i + 1)).c_str());
        ScrollBars[i]->setRange(0, 255);
        ScrollBars[i]->setMinimumWidth(160);
        mixer->addWidget(Marks[i], row, 0);
        mixer->addWidget(MarkLabels[i], row, 1);
        mixer->addWidget(Edits[i], row, 2);
        mixer->addWidget(ScrollBars[i], row, 3);
        connect(ScrollBars[i], &QScrollBar::valueChanged, this, [this] { ScrollChanged(); });
        // a number typed in the edit moves its scroll bar
        QScrollBar* bar = ScrollBars[i];
        connect(Edits[i], &QLineEdit::textEdited, this, [bar](const QString& text) {
            int32_t v = 0;
            if (TryStrToInt(StdStr(text), v) && v >= 0 && v <= 255) bar->setValue(v);
        });
    }
    Shape4 = new TColorShape(this, "Shape4");
    Shape4->setMinimumSize(60, 60);
    mixer->addWidget(Shape4, 0, 4, 3, 1);

    auto* table = new QGridLayout;
    Label13 = NewLabel(this, "Label13", "Контур");
    Label14 = NewLabel(this, "Label14", "Заливка");
    table->addWidget(Label13, 0, 1);
    table->addWidget(Label14, 0, 2);
    for (size_t k = 0; k < static_cast<size_t>(kColorCategories); ++k) {
        const int row = static_cast<int>(k) + 1;
        Labels[k] = NewLabel(this, ("Label" + std::to_string(k + 1)).c_str(), kColorCategoryNames[k]);
        ContourShapes[k] = new TColorShape(this, ("ContourShape" + std::to_string(k + 1)).c_str());
        FillShapes[k] = new TColorShape(this, ("FillShape" + std::to_string(k + 1)).c_str());
        table->addWidget(Labels[k], row, 0);
        table->addWidget(ContourShapes[k], row, 1);
        table->addWidget(FillShapes[k], row, 2);
        for (TColorShape* swatch : {ContourShapes[k], FillShapes[k]})
            swatch->OnMouseDown = [this, swatch] { swatch->SetColor(CurrentColor_); };
    }

    Button1 = NewButton(this, "Button1", "Сохранить");
    Button2 = NewButton(this, "Button2", "Cancel");
    connect(Button1, &QPushButton::clicked, this, [this] { SaveClick(); });
    connect(Button2, &QPushButton::clicked, this, [this] { done(mrCancel); });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(mixer);
    layout->addLayout(table);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    layout->addLayout(buttons);

    ScrollChanged();
}

void TCreaColLibForm::ScrollChanged()
{
    for (size_t i = 0; i < 3; ++i) Edits[i]->setText(QStr(IntToStr(ScrollBars[i]->value())));
    CurrentColor_ = RGB(ScrollBars[0]->value(), ScrollBars[1]->value(), ScrollBars[2]->value());
    Shape4->SetColor(CurrentColor_);
}

void TCreaColLibForm::LoadLibrary()
{
    std::array<TColor, kColorLibLines> colors = SwatchColors();
    LoadColorLib(colors);
    for (size_t k = 0; k < static_cast<size_t>(kColorCategories); ++k) {
        ContourShapes[k]->SetColor(colors[2 * k]);
        FillShapes[k]->SetColor(colors[2 * k + 1]);
    }
}

std::array<TColor, kColorLibLines> TCreaColLibForm::SwatchColors() const
{
    std::array<TColor, kColorLibLines> colors{};
    for (size_t k = 0; k < static_cast<size_t>(kColorCategories); ++k) {
        colors[2 * k] = ContourShapes[k]->Color();
        colors[2 * k + 1] = FillShapes[k]->Color();
    }
    return colors;
}

void TCreaColLibForm::SaveClick()
{
    std::vector<std::string> lines;
    for (TColor c : SwatchColors()) lines.push_back(ColorLibText(c));
    // an existing library is replaced under the name it has
    const std::string existing = FindFileCaseInsensitive(ColorLibFileName());
    try {
        WriteTextLines(existing.empty() ? ColorLibFileName() : existing, lines);
    } catch (const EFileError& e) {
        Ui().ShowMessage(e.what());
        return;
    }
    done(mrOk);
}

void ShowCreaColLibForm(QWidget* Owner)
{
    TCreaColLibForm form(Owner);
    form.LoadLibrary();
    Ui().ShowModal(form);
}
