#include "gps/GpsOrnUnit.h"

#include "common/DVarGlob.h"
#include "geocalc/GeoCalcCpp.h"
#include "platform/Numbers.h"
#include "platform/UiServices.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

QLabel* NewLabel(QWidget* parent, const char* name, const char* caption, const QRect& place, bool bold = true)
{
    auto* label = new QLabel(QString::fromUtf8(caption), parent);
    label->setObjectName(QString::fromLatin1(name));
    QFont f = label->font();
    f.setBold(bold);
    label->setFont(f);
    label->setGeometry(place);
    return label;
}

QLineEdit* NewEdit(QWidget* parent, const char* name, const QRect& place, const char* text = "")
{
    auto* edit = new QLineEdit(QString::fromUtf8(text), parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setGeometry(place);
    return edit;
}

bool ReadNumber(const QLineEdit* edit, double& value)
{
    return TryStrToFloat(edit->text().toStdString(), value);
}

} // namespace

TGpsOrnForm::TGpsOrnForm(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("GpsOrnForm"));
    setWindowTitle(QStringLiteral("GpsOrnForm"));
    setFixedSize(360, 274);
    setModal(true);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setGeometry(8, 8, 344, 210);

    Label1 = NewLabel(Panel1, "Label1", "Северо-западный угол", QRect(12, 8, 320, 18));
    Label2 = NewLabel(Panel1, "Label2", "X", QRect(12, 32, 16, 21));
    Edit1 = NewEdit(Panel1, "Edit1", QRect(30, 32, 130, 21));
    Label3 = NewLabel(Panel1, "Label3", "Y", QRect(176, 32, 16, 21));
    Edit2 = NewEdit(Panel1, "Edit2", QRect(194, 32, 130, 21));
    Label4 = NewLabel(Panel1, "Label4", "Юго-восточный угол", QRect(12, 64, 320, 18));
    Label5 = NewLabel(Panel1, "Label5", "X", QRect(12, 88, 16, 21));
    Edit3 = NewEdit(Panel1, "Edit3", QRect(30, 88, 130, 21));
    Label6 = NewLabel(Panel1, "Label6", "Y", QRect(176, 88, 16, 21));
    Edit4 = NewEdit(Panel1, "Edit4", QRect(194, 88, 130, 21));
    Label7 = NewLabel(Panel1, "Label7", "Номер зоны", QRect(12, 124, 110, 21));
    Edit5 = NewEdit(Panel1, "Edit5", QRect(130, 124, 60, 21), "12");
    Label8 = NewLabel(Panel1, "Label8", "Примечание: Y - вводить без номера зоны", QRect(12, 156, 320, 40), false);
    Label8->setWordWrap(true);

    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    BitBtn1->setGeometry(96, 232, 75, 25);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });

    BitBtn2 = new QPushButton(QStringLiteral("Cancel"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setGeometry(189, 232, 75, 25);
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
}

void TGpsOrnForm::BitBtn1Click()
{
    Accepted_ = false;
    // north-west X, north-west Y, south-east X, south-east Y
    double v[4] = {};
    const QLineEdit* edits[4] = {Edit1, Edit2, Edit3, Edit4};
    bool ok = true;
    for (int i = 0; i < 4 && ok; ++i) ok = ReadNumber(edits[i], v[i]);
    // the north-west corner lies north and west of the south-east one
    if (ok && !(v[0] > v[2] && v[3] > v[1])) ok = false;
    int32_t zone = 0;
    if (!ok) {
        Ui().ShowMessage("Ошибка при вводе координат");
    } else if (!TryStrToInt(Edit5->text().toStdString(), zone) || zone < 1 || zone > 60) {
        Ui().ShowMessage("Ошибка при вводе номера зоны");
    } else {
        ViewXTop = v[0];
        ViewYLeft = v[1];
        ViewXBottom = v[2];
        ViewYRight = v[3];
        ActiveOrn.Xmax = ViewXTop;
        ActiveOrn.Xmin = ViewXBottom;
        ActiveOrn.Ymax = ViewYRight;
        ActiveOrn.Ymin = ViewYLeft;
        ActiveOrn.Units = 2;
        ActiveOrn.Kind = 1;
        ActiveOrn.L0 = Rad2(zone * 6.0 - 3.0, 0, 0);
        ActiveOrn.S = 0.5;
        Accepted_ = true;
    }
    done(mrOk);
}

void TGpsOrnForm::BitBtn2Click()
{
    done(mrCancel);
}
