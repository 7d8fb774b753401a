// The steps of the map click for the digitising, editing, characteristic,
// name, node, orientation and measuring modes.
#include "mainwin/MainUnit.h"

bool TForm1::StepDesignRect(TMouseButton, int, int) { return true; }
bool TForm1::StepTextInput(TMouseButton, int, int) { return true; }
bool TForm1::StepCharsCorrect(TMouseButton, int, int) { return true; }
bool TForm1::StepCharsDelete(TMouseButton, int, int) { return true; }
bool TForm1::StepCharsMove(TMouseButton, int, int) { return true; }
bool TForm1::StepCharsCreate(TMouseButton, int, int) { return true; }
bool TForm1::StepStartAtNode(TMouseButton, int, int) { return true; }
bool TForm1::StepCreate(TMouseButton, int, int) { return true; }
bool TForm1::StepNodeCreate(TMouseButton, int, int) { return true; }
bool TForm1::StepNodeMove(TMouseButton, int, int) { return true; }
bool TForm1::StepBindToNode(TMouseButton, int, int) { return true; }
bool TForm1::StepOrnPoints(TMouseButton, int, int) { return true; }
bool TForm1::StepCompose(TMouseButton, int, int) { return true; }
bool TForm1::StepMeasure(TMouseButton, int, int) { return true; }
bool TForm1::StepRotateObject(TMouseButton, int, int) { return true; }
bool TForm1::StepPlaceHeldPoint(TMouseButton, int, int) { return true; }
bool TForm1::StepPickPoint(TMouseButton, int, int) { return true; }
bool TForm1::StepDivideObject(TMouseButton, int, int) { return true; }
bool TForm1::StepDeleteFragment(TMouseButton, int, int) { return true; }
bool TForm1::StepInsertFragment(TMouseButton, int, int) { return true; }
bool TForm1::StepDeletePoint(TMouseButton, int, int) { return true; }
bool TForm1::StepMoveObject(TMouseButton, int, int) { return true; }
bool TForm1::StepPickHeldVertex(TMouseButton, int, int) { return true; }
bool TForm1::StepNameCreate(TMouseButton, int, int) { return true; }
bool TForm1::StepNameDelete(TMouseButton, int, int) { return true; }
bool TForm1::StepNameMove(TMouseButton, int, int) { return true; }
bool TForm1::StepNameFont(TMouseButton, int, int) { return true; }
bool TForm1::StepNameCorrect(TMouseButton, int, int) { return true; }
