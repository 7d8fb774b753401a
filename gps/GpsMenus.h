#pragma once
// The tables the survey edition's main window is made from: the main menu in
// order (a depth per row, children after their parent), the tool bar from
// left to right, and the items the object-menu switches act on.

#include "gps/GpsUnit.h"

#include <QIcon>

#include <cstdint>
#include <span>
#include <string_view>

using TGpsHandler = void (TForm1::*)();

// Start states of the form (before the create handler runs).
enum : uint8_t { gsDisabled = msDisabled, gsHidden = msHidden, gsChecked = msChecked };

struct TGpsMenuDef {
    uint8_t Depth;             // 0: the menu bar
    const char* Name;          // the component's name (its objectName)
    TMenuItem* TForm1::*Field; // where the window keeps it (nullptr: the seam's NastroMenu)
    const char* Caption;       // "-" a separator
    uint8_t Start;             // gs* bits
    const char* ShortCut;      // a key sequence, or nullptr
    TGpsHandler OnClick;       // nullptr: no command (or opens its submenu only)
};

struct TGpsButtonDef {
    const char* Name;
    TToolButton* TForm1::*Field;
    const char* Hint;
    const char* Caption; // shown instead of a glyph, or nullptr
    uint8_t Group;       // above 0: a toggle; the buttons of one group are down one at a time
    TGpsHandler OnClick; // nullptr: none (PiketButton1 is read by the clicks)
};

std::span<const TGpsMenuDef> GpsMenuDefs();
std::span<const TGpsButtonDef> GpsToolBarDefs();
// The 18 items EnableObjectMenus and DisableObjectMenus switch.
std::span<const char* const> GpsObjectMenuNames();

// The small picture of a tool-bar button (an empty icon for one that shows
// its caption).
QIcon GpsButtonGlyph(std::string_view Name);
