#pragma once
// Marks the functions linekit exports; the library is built with hidden
// visibility, so everything else stays inside it.

#define LINEKIT_API __attribute__((visibility("default")))
