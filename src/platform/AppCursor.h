#pragma once

#include <cstdint>

// The application-wide cursor: one pointer shape shown over every window of the program, whatever
// each window would show itself. Values are those the windows store and restore.
enum TCursor : int16_t { crDefault = 0, crNone = -1, crHandPoint = -21 };

// The cursor set last (crDefault when none is set).
TCursor ApplicationCursor();
// crNone hides the pointer, crHandPoint shows the pointing hand, crDefault lets each window show
// its own pointer again.
void SetApplicationCursor(TCursor cursor);
