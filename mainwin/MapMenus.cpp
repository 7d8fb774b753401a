// The main menu and the tool bar of either program, made from its tables.
#include "mainwin/MapForm.h"

#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>

#include <climits>
#include <exception>
#include <map>

namespace {

constexpr int kButtonWidth = 23;
constexpr int kButtonHeight = 22;
constexpr int kToolBarHeight = 28;

} // namespace

// Only exceptions derived from std::exception stop here and become a message; anything else thrown
// passes on to the caller. An empty Command counts too, since calling it throws
// std::bad_function_call.
void TMapForm::RunCommand(const std::function<void()>& Command)
{
    try {
        Command();
    } catch (const std::exception& e) {
        Ui().ShowMessage(e.what());
    }
}

QAction* TMapForm::Component(std::string_view Name) const
{
    // The map is keyed by std::string without transparent lookup, so the view is copied into a
    // string first.
    const auto it = Components_.find(std::string(Name));
    return it == Components_.end() ? nullptr : it->second;
}

// Makes the menu in one pass over Rows, each row looking up its parent among the submenus opened
// before it. Depth may therefore grow by only one from row to row: depths 0, 1, 2, 1 put the last
// row into the submenu of the first.
void TMapForm::BuildMenuBar(std::span<const TMenuRow> Rows)
{
    std::vector<QMenu*> parents; // the open submenu of each depth
    for (size_t i = 0; i < Rows.size(); ++i) {
        const TMenuRow& d = Rows[i];
        // Only the next row is looked at, so a parent must be followed directly by its first
        // child.
        const bool hasChildren = i + 1 < Rows.size() && Rows[i + 1].Depth > d.Depth;
        QMenu* parentMenu = d.Depth > 0 ? parents.at(d.Depth - 1) : nullptr;
        if (parents.size() < static_cast<size_t>(d.Depth) + 1) parents.resize(d.Depth + 1u, nullptr);

        // Such a row goes straight onto the menu bar whatever its depth, and its Start, ShortCut
        // and OnClick are not used. Deeper rows after it land in NastroMenu.
        if (!d.Item) {
            // The settings menu of the seam takes its place in the order.
            menuBar()->removeAction(NastroMenu->menuAction());
            menuBar()->addAction(NastroMenu->menuAction());
            NastroMenu->setTitle(QString::fromUtf8(d.Caption));
            parents[d.Depth] = NastroMenu;
            Components_[d.Name] = NastroMenu->menuAction();
            continue;
        }

        // A reference to the window's own pointer, so an item made here is stored in the window as
        // well.
        TMenuItem*& item = *d.Item;
        // An action can sit in several widgets at once, so without this it would also stay in its
        // former menu.
        if (item) {
            // made by the seam (NazShow): moved to its place
            for (QObject* w : item->associatedObjects())
                if (auto* widget = qobject_cast<QWidget*>(w)) widget->removeAction(item);
        } else {
            item = new TMenuItem(this);
            item->setObjectName(QString::fromLatin1(d.Name));
        }
        if (d.Caption && std::string_view(d.Caption) == "-") item->setSeparator(true);
        else if (d.Caption) item->SetCaption(d.Caption);
        // A Start of 5 (msDisabled and msChecked) gives a checked, greyed, visible item; 0 gives
        // an unchecked, enabled, visible one.
        item->SetChecked((d.Start & msChecked) != 0);
        item->SetEnabled((d.Start & msDisabled) == 0);
        item->SetVisible((d.Start & msHidden) == 0);
        if (d.ShortCut) item->setShortcut(QKeySequence(QString::fromLatin1(d.ShortCut)));
        if (d.OnClick) {
            // Copied because the lambda outlives the rows, which the caller may hold only for this
            // call.
            const std::function<void()> handler = d.OnClick;
            item->OnClick = [handler] { RunCommand(handler); };
        }

        if (parentMenu) parentMenu->addAction(item);
        else menuBar()->addAction(item);

        if (hasChildren) {
            auto* sub = new QMenu(this);
            sub->setObjectName(QString::fromLatin1(d.Name) + QStringLiteral("Popup"));
            item->setMenu(sub);
            parents[d.Depth] = sub;
            // A menu with a handler of its own runs it when it opens.
            if (d.OnClick)
                connect(sub, &QMenu::aboutToShow, item, [item] {
                    if (item->OnClick) item->OnClick();
                });
        }
        Components_[d.Name] = item;
    }
}

void TMapForm::BuildToolBarRows(std::span<const TButtonRow> Rows, QIcon (*Glyph)(std::string_view Name))
{
    ToolBar1->setFixedHeight(kToolBarHeight);
    ToolBar1->setIconSize(QSize(16, 16));
    ToolBar1->setToolButtonStyle(Qt::ToolButtonIconOnly);

    // The seam put BlickButton and ComboBox1 there; the buttons go round them.
    QAction* comboAction = nullptr;
    for (QAction* a : ToolBar1->actions())
        if (ToolBar1->widgetForAction(a) == ComboBox1) comboAction = a;
    // BlickButton is taken out first so that its own row puts it back at the right place.
    ToolBar1->removeAction(BlickButton);
    bool pastCombo = false;

    std::map<int, std::vector<TToolButton*>> groups;
    for (const TButtonRow& d : Rows) {
        QAction* placed = nullptr;
        const std::function<void()> handler = d.OnClick;
        switch (d.Kind) {
        case bkSpeed: {
            TToolButton*& button = *d.Button;
            if (!button) {
                button = new TToolButton(this);
                button->setObjectName(QString::fromLatin1(d.Name));
            }
            button->SetHint(d.Hint);
            button->setText(QString::fromUtf8(d.Caption ? d.Caption : d.Hint));
            if (!d.Caption) button->setIcon(Glyph(d.Name));
            button->SetGroupIndex(d.Group);
            button->SetEnabled((d.Start & msDisabled) == 0);
            if (handler) button->OnClick = [handler] { RunCommand(handler); };
            // Inserting each button just before the combo box keeps the row order: A, then B gives
            // A, B, combo. With no combo action found, insertAction appends, which keeps the order
            // too.
            if (pastCombo) ToolBar1->addAction(button);
            else ToolBar1->insertAction(comboAction, button);
            // The tool bar creates this widget when the action is added, so it can be sized only
            // after that.
            if (auto* w = qobject_cast<QToolButton*>(ToolBar1->widgetForAction(button))) {
                w->setObjectName(QString::fromLatin1(d.Name) + QStringLiteral("Widget"));
                w->setFixedSize(kButtonWidth, kButtonHeight);
                w->setAutoRaise(true);
                if (d.Caption) w->setToolButtonStyle(Qt::ToolButtonTextOnly);
            }
            button->setVisible((d.Start & msHidden) == 0);
            if (d.Group > 0) groups[d.Group].push_back(button);
            placed = button;
            break;
        }
        case bkSpin: {
            QSpinBox*& spin = *d.Spin;
            spin = new QSpinBox(ToolBar1);
            spin->setObjectName(QString::fromLatin1(d.Name));
            spin->setRange(INT_MIN, INT_MAX);
            spin->setValue(1);
            spin->setFixedWidth(39);
            spin->setFocusPolicy(Qt::ClickFocus);
            spin->setToolTip(QString::fromUtf8(d.Hint));
            // Connected after setValue(1), so the starting value does not run the handler. The row
            // needs a handler, because an empty one would raise a message at every change.
            connect(spin, &QSpinBox::valueChanged, this, [handler](int) { RunCommand(handler); });
            placed = pastCombo ? ToolBar1->addWidget(spin) : ToolBar1->insertWidget(comboAction, spin);
            break;
        }
        case bkCombo: {
            ComboBox1->setToolTip(QString::fromUtf8(d.Hint));
            ComboBox1->OnClick = [handler] { RunCommand(handler); };
            pastCombo = true;
            placed = comboAction;
            break;
        }
        }
        // For the spin box this is the action wrapping it in the tool bar, not the widget itself.
        Components_[d.Name] = placed;
    }
    // Buttons sharing a group are down one at a time (all may be up).
    for (auto& [group, buttons] : groups) {
        // A button alone in its group needs no exclusion: with groups 1, 1, 2 only group 1 gets a
        // QActionGroup.
        if (buttons.size() < 2) continue;
        auto* actionGroup = new QActionGroup(this);
        actionGroup->setObjectName(QStringLiteral("ButtonGroup") + QString::number(group));
        actionGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
        for (TToolButton* b : buttons) actionGroup->addAction(b);
    }
}
