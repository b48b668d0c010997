// Small text utilities shared by the shell and the record library; they live
// on the ground floor so the lower subsystems can use them too.
#pragma once

#include "text/TextPieces.h"
