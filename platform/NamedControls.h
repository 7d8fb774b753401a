#pragma once
// Controls made under their component names: the objectName is the name the
// form's code gives the control, so the forms and the tests find each one the
// same way. Texts are UTF-8.

#include <string>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

QLabel* NewLabel(QWidget* parent, const char* name, const std::string& caption);
QLineEdit* NewEdit(QWidget* parent, const char* name, const std::string& text = {});
// Only the button marked default answers Enter.
QPushButton* NewButton(QWidget* parent, const char* name, const std::string& caption);
QRadioButton* NewRadio(QWidget* parent, const char* name, const std::string& caption, bool checked = false);
QCheckBox* NewCheck(QWidget* parent, const char* name, const std::string& caption);
QGroupBox* NewGroup(QWidget* parent, const char* name, const std::string& title);
