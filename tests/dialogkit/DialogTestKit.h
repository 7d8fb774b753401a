#pragma once
// Driving the library's forms in tests: controls found by their names,
// typing (key by key, as a user does), clicks, and the texts shown.

#include "platform/UiServices.h"
#include "support/ScriptedUi.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <stdexcept>
#include <string>

namespace dlgtest {

// The form's control of that name and type; a missing one ends the test
// with its name.
template <class W = QWidget>
W& Get(QDialog& form, const std::string& name)
{
    W* w = form.findChild<W*>(QString::fromStdString(name));
    if (!w) throw std::runtime_error("no control " + name + " in " + form.objectName().toStdString());
    return *w;
}

inline bool Has(QDialog& form, const std::string& name)
{
    return form.findChild<QWidget*>(QString::fromStdString(name)) != nullptr;
}

// Empties the edit and types the text into it key by key.
inline void Type(QDialog& form, const std::string& name, const std::string& text)
{
    QLineEdit& e = Get<QLineEdit>(form, name);
    e.selectAll();
    QTest::keyClick(&e, Qt::Key_Delete);
    // one key event a character (QTest's own typing knows only ASCII keys)
    for (const QChar ch : QString::fromStdString(text)) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(&e, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(&e, &release);
    }
}

// Clicks a button; the modal result the form got when the click closed it,
// mrNone while it stays open.
inline int Click(QDialog& form, const std::string& name)
{
    Get<QAbstractButton>(form, name).click();
    return form.isVisible() ? static_cast<int>(mrNone) : form.result();
}

inline void Check(QDialog& form, const std::string& name) { Get<QAbstractButton>(form, name).click(); }
inline bool Checked(QDialog& form, const std::string& name) { return Get<QAbstractButton>(form, name).isChecked(); }

// The text a control shows: an edit's, a label's, a button's caption, a
// group's title, a combo box's current text.
inline std::string Text(QDialog& form, const std::string& name)
{
    QWidget& w = Get<QWidget>(form, name);
    if (auto* e = qobject_cast<QLineEdit*>(&w)) return e->text().toStdString();
    if (auto* l = qobject_cast<QLabel*>(&w)) return l->text().toStdString();
    if (auto* b = qobject_cast<QAbstractButton*>(&w)) return b->text().toStdString();
    if (auto* g = qobject_cast<QGroupBox*>(&w)) return g->title().toStdString();
    if (auto* c = qobject_cast<QComboBox*>(&w)) return c->currentText().toStdString();
    throw std::runtime_error("no text in " + name);
}

inline bool Shown(QDialog& form, const std::string& name) { return !Get<QWidget>(form, name).isHidden(); }

// Calls `show`, which shows the form of that name modally; `act` works the
// form when it appears and returns how it was closed (mrCancel for the close
// box). Any prompt not expected fails the test.
template <class Show>
void Showing(const std::string& formName, std::function<int(QDialog&)> act, Show&& show)
{
    TScriptedUi ui;
    ui.ExpectModal(std::move(act), formName);
    show();
    ui.Verify();
}

} // namespace dlgtest
