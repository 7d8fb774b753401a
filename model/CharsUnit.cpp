#include "model/CharsUnit.h"

TChars* CurrentChars = nullptr;
int32_t CharsTextLength = 0;

void DrawChars(TChars&, TCanvas&, uint8_t)
{
}
