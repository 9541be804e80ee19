#include "bench/paths/WorldFile.h"

#include <cstdio>

namespace vrekbench {

namespace {

// Codes that never repeat and never equal the looked-up one (which starts with R, K).
std::string AirportCode(int n) {
    std::string code = "ZAAA";
    for (int i = 3; i >= 1; --i) {
        code[i] = static_cast<char>('A' + n % 26);
        n /= 26;
    }
    code[0] = static_cast<char>('A' + n % 10);
    return code;
}

void WriteAirport(std::FILE* out, const std::string& code, int a) {
    for (int r = 0; r < kRunwayEndsPerAirport; ++r) {
        std::fprintf(out, "%s,%02d%d%d,%.6f,%.6f,%d,%.1f,%d,%s,%d,%.1f\n", code.c_str(),
                     (a + r * 9) % 36 + 1, r, r % 3, -60.0 + a % 120 + r * 0.001,
                     -170.0 + a % 340 + r * 0.002, a % 5000, (r * 90 + a % 90) * 1.0,
                     8000 + a % 5000, r % 2 == 0 ? "110.90" : "0", 150 + a % 100, -(a % 20) * 0.5);
    }
}

} // namespace

bool WriteWorldFile(const std::string& path, const std::string& lastCode) {
    std::FILE* out = std::fopen(path.c_str(), "w");
    if (out == nullptr) {
        return false;
    }
    for (int a = 0; a < kWorldAirports - 1; ++a) {
        WriteAirport(out, AirportCode(a), a);
    }
    WriteAirport(out, lastCode, kWorldAirports - 1);
    return std::fclose(out) == 0;
}

} // namespace vrekbench
