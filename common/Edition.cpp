#include "common/Edition.h"

TEdition Edition = TEdition::Main;
