#pragma once
// The library builds with hidden visibility; what it exports carries this mark.

#define DIALOGKIT_API __attribute__((visibility("default")))
