#include "approach/RunwayTableAccess.h"

RunwayTable& MutableRunwayTable() {
    static RunwayTable table;
    return table;
}

const RunwayTable& GetRunwayTable() {
    return MutableRunwayTable();
}

void ResetRunwayTableForTest() {
    MutableRunwayTable().clear();
}
