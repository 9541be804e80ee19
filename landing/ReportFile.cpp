#include "landing/LandingReport.h"
#include "platform/files/AppendBlock.h"

bool AppendReportBlock(const std::string& path, std::string_view block) {
    return platform::files::AppendBlock(path, block);
}
