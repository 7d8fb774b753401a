// The map window both programs' windows derive from: the placeholders of the
// components a program does not have.
#include "mainwin/MapForm.h"

namespace {

// A hidden component no menu or tool bar shows.
template <class T> T* Placeholder(QObject* owner)
{
    auto* item = new T(owner);
    item->setVisible(false);
    return item;
}

} // namespace

TMapForm::TMapForm(QWidget* parent) : TMainFormBase(parent) {}

TMapForm::~TMapForm() = default;

void TMapForm::MakePlaceholders()
{
    for (TMenuItem** item : {&ArierMenu, &ArierNazMenu, &DegreMenu, &Precision, &Add1, &OtborObj, &Formir, &OrntMenu,
                            &SemnShow, &ShowCharMenu})
        if (!*item) *item = Placeholder<TMenuItem>(this);
    for (TToolButton** button : {&KfUv, &FindButton, &GeocordButton, &MoveRastrButton, &TextButton, &PiketButton1,
                                 &VectButton, &NachUzelButton, &EndUzelButton})
        if (!*button) *button = Placeholder<TToolButton>(this);
}
