#include "approach/Approach.h"

void OnSetPosition(int runwayIndex, ApproachPattern pattern, Prompts& prompts) {
    if (!platform::simport::CurrentSimPort().IsConnected()) {
        prompts.MessageBox("NOT connected with FSX!");
        return;
    }
    // No selection (-1) becomes the largest index and fails like any index outside the table.
    const auto index = static_cast<std::uint32_t>(runwayIndex);
    if (!ComputeStartPosition(pattern, index)) {
        prompts.MessageBox("Position Set Failed!");
        return;
    }
    const std::string& ils = GetRunwayTable()[index].ilsFrequency;
    prompts.ShowChecklist(ils == "0" ? std::string() : ils);
}
