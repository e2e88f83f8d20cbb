/*
 * The four callbacks are empty, so running this state changes nothing.
 */
#include "petcare/ScarFix.h"

void ScarFix::Enter() {}
void ScarFix::HandleInput() {}
void ScarFix::LogicUpdate() {}
void ScarFix::Exit() {}
