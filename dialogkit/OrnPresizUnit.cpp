#include "dialogkit/OrnPresizUnit.h"

#include "dialogkit/FormKit.h"
#include "dialogkit/OrnFiles.h"
#include "platform/Files.h"
#include "platform/Numbers.h"
#include "platform/UiServices.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

TOrnPresizFrm::TOrnPresizFrm(QWidget* owner) : QDialog(owner)
{
    setObjectName("OrnPresizFrm");
    setWindowTitle(QStr("Результаты ориентирования"));
    MakeToolWindow(this);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName("Memo1");
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Memo1);
    resize(300, 200);
}

void TOrnPresizFrm::LoadResiduals(const std::string& Name)
{
    FileName = Name;
    Memo1->clear();
    const std::string found = FindFileCaseInsensitive(Name);
    const TDn resid = ReadDorFile(found.empty() ? Name : found);
    for (size_t i = 0; i < resid.size(); ++i)
        Memo1->appendPlainText(QStr(IntToStr(static_cast<int64_t>(i) + 1) + "  dx= " + FormatFixed(resid[i].X, 4, 2)
                                    + "  dy= " + FormatFixed(resid[i].Y, 4, 2)));
}

void ShowOrnPresizFrm(QWidget* Owner, const std::string& FileName)
{
    TOrnPresizFrm form(Owner);
    try {
        form.LoadResiduals(FileName);
    } catch (const EFileError& e) {
        Ui().ShowMessage(e.what());
        return;
    }
    Ui().ShowModal(form);
}
