#include "platform/UiServices.h"
