#pragma once
// Marks the functions markplot exports; the library is built with hidden
// visibility, so everything else stays inside it.

#define MARKPLOT_API __attribute__((visibility("default")))
