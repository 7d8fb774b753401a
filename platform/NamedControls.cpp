#include "platform/NamedControls.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

QLabel* NewLabel(QWidget* parent, const char* name, const std::string& caption)
{
    auto* w = new QLabel(QString::fromStdString(caption), parent);
    w->setObjectName(name);
    return w;
}

QLineEdit* NewEdit(QWidget* parent, const char* name, const std::string& text)
{
    auto* w = new QLineEdit(QString::fromStdString(text), parent);
    w->setObjectName(name);
    return w;
}

QPushButton* NewButton(QWidget* parent, const char* name, const std::string& caption)
{
    auto* w = new QPushButton(QString::fromStdString(caption), parent);
    w->setObjectName(name);
    // only the button marked default answers Enter
    w->setAutoDefault(false);
    return w;
}

QRadioButton* NewRadio(QWidget* parent, const char* name, const std::string& caption, bool checked)
{
    auto* w = new QRadioButton(QString::fromStdString(caption), parent);
    w->setObjectName(name);
    w->setChecked(checked);
    return w;
}

QCheckBox* NewCheck(QWidget* parent, const char* name, const std::string& caption)
{
    auto* w = new QCheckBox(QString::fromStdString(caption), parent);
    w->setObjectName(name);
    return w;
}

QGroupBox* NewGroup(QWidget* parent, const char* name, const std::string& title)
{
    auto* w = new QGroupBox(QString::fromStdString(title), parent);
    w->setObjectName(name);
    return w;
}
