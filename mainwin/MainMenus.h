#pragma once
// The tables the main window is made from: the main menu in order (a depth
// per row, children after their parent), the tool bar from left to right,
// the groups of items the menu switches act on, and the changes of the
// menu events.

#include "mainwin/MainUnit.h"
#include "mainwin/ResStrings.h"

#include <QIcon>

#include <cstdint>
#include <span>
#include <string_view>

using TFormHandler = void (TForm1::*)();

struct TMenuDef {
    uint8_t Depth;                // 0: the menu bar
    const char* Name;             // the component's name (its objectName)
    TMenuItem* TForm1::*Field;    // where the window keeps it (nullptr: the seam's NastroMenu)
    const char* Caption;          // "-" a separator; nullptr: from the string table
    TResId Res;                   // the string SetMenuCaptions assigns (rsNone: keeps Caption)
    uint8_t Start;                // ms* bits
    const char* ShortCut;         // a key sequence, or nullptr
    TFormHandler OnClick;         // nullptr: no command (or opens its submenu only)
};

struct TButtonDef {
    const char* Name;
    TButtonKind Kind;
    TToolButton* TForm1::*Field; // bkSpeed only
    const char* Hint;
    const char* Caption;         // shown instead of a glyph, or nullptr
    uint8_t Group;               // above 0: a toggle
    uint8_t Start;               // msDisabled, msHidden
    TFormHandler OnClick;        // the spin box's change, the combo box's choice
};

std::span<const TMenuDef> MainMenuDefs();
std::span<const TButtonDef> ToolBarDefs();

// The items EnableObjectMenus and DisableObjectMenus switch (menu items and
// two tool-bar buttons).
std::span<const char* const> ObjectMenuNames();
// The items EnableNodeMenus and DisableNodeMenus switch.
std::span<const char* const> NodeMenuNames();

enum TMenuChange : uint8_t { mcEnable, mcDisable, mcShow, mcHide };
struct TMenuEventRow {
    TMenuEvent Event;
    const char* Name;
    TMenuChange Change;
};
// The fixed changes of each event (the groups and the conditional items are
// applied by MenuEvent and MapOpenedMenus).
std::span<const TMenuEventRow> MenuEventRows();

// The small picture of a tool-bar button (an empty icon for the buttons that
// show a caption).
QIcon ButtonGlyph(std::string_view Name);
