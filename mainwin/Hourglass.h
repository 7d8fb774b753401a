#pragma once
// The window's commands use the platform's hourglass.
#include "platform/Hourglass.h"
