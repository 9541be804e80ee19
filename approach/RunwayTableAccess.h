// The table as the lookup writes it; only this folder's own code changes the table.
#pragma once

#include "approach/Approach.h"

RunwayTable& MutableRunwayTable();
