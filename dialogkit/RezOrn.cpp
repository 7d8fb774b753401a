#include "dialogkit/RezOrn.h"

#include "platform/Numbers.h"
#include "platform/UiServices.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

QTableWidgetItem* Cell(const std::string& text)
{
    auto* item = new QTableWidgetItem(QString::fromStdString(text));
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

} // namespace

TRezOrnForm::TRezOrnForm(QWidget* owner) : QDialog(owner)
{
    setObjectName("RezOrnForm");
    setWindowTitle(QString::fromUtf8("Результаты ориентирования"));
    resize(330, 250);

    Label1 = new QLabel(QString::fromUtf8("Расхождения на ориентирных точках"), this);
    Label1->setObjectName("Label1");

    StringGrid1 = new QTableWidget(this);
    StringGrid1->setObjectName("StringGrid1");
    StringGrid1->setColumnCount(3);
    StringGrid1->horizontalHeader()->hide();
    StringGrid1->verticalHeader()->hide();
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);

    BitBtn1 = new QPushButton(QString::fromUtf8("OK"), this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(StringGrid1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addStretch();
    layout->addLayout(buttons);
}

void TRezOrnForm::ShowResiduals(const TDn& Resid)
{
    // High(Resid) + 1 rows; the heading row stays even for an empty list
    const int rows = std::max<int>(1, static_cast<int>(Resid.size()));
    StringGrid1->setRowCount(rows);
    StringGrid1->setItem(0, 0, Cell("Номер точки"));
    StringGrid1->setItem(0, 1, Cell("   dx(м)"));
    StringGrid1->setItem(0, 2, Cell("   dy(м)"));
    for (int i = 1; i < static_cast<int>(Resid.size()); ++i) {
        const TXY& r = Resid[static_cast<size_t>(i)];
        StringGrid1->setItem(i, 0, Cell(FormatInt(i, 4)));
        StringGrid1->setItem(i, 1, Cell(FormatFixed(r.X, 4, 2)));
        StringGrid1->setItem(i, 2, Cell(FormatFixed(r.Y, 4, 2)));
    }
}

void ShowRezOrnFrm(QWidget* Owner, const TDn& Resid)
{
    TRezOrnForm form(Owner);
    form.ShowResiduals(Resid);
    Ui().ShowModal(form);
}
