#include "dialogkit/MetrRadFrm.h"

TMetrRadForm::TMetrRadForm(QWidget* owner)
    : TTwoChoiceForm(owner, {"MetrRadForm", "MetrRadFrm", "Хранить координаты:", nullptr, "В метрах", "В радианах"}),
      Label1(MadeLabel)
{
}

void ShowMetrRadForm(QWidget* Owner, uint8_t& Units)
{
    TMetrRadForm form(Owner);
    // the first choice is metres (2), the second radians (1)
    Units = form.SecondChosen(Units == 1) ? 1 : 2;
}
