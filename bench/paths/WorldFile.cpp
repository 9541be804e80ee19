#include "bench/paths/WorldFile.h"

#include <cstdio>

namespace vrekbench {

namespace {

// Codes that never repeat and never begin with R (for up to 17 x 26^3 airports).
std::string AirportCode(int n) {
    std::string code = "ZAAA";
    for (int i = 3; i >= 1; --i) {
        code[i] = static_cast<char>('A' + n % 26);
        n /= 26;
    }
    code[0] = static_cast<char>('A' + n % 26);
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

// Coordinates with 0 to 3 decimals, shorter elevations, lengths and widths, one airport in ten
// with an ILS on two of its ends.
void WriteRealLayoutAirport(std::FILE* out, const std::string& code, int a) {
    const int decimals = a % 4;
    for (int r = 0; r < kRunwayEndsPerAirport; ++r) {
        std::fprintf(out, "%s,%02d%d%d,%.*f,%.*f,%d,%.1f,%d,%s,%d,%.1f\n", code.c_str(),
                     (a + r * 9) % 36 + 1, r, r % 3, decimals, -60.0 + (a * 7) % 120 + r * 0.001,
                     decimals, -170.0 + (a * 13) % 340 + r * 0.002, (a * 11) % 500,
                     (r * 90 + a % 90) * 1.0, 800 + (a * 37) % 3200,
                     a % 10 == 0 && r < 2 ? "110.30" : "0", 30 + a % 90, -(a % 20) * 0.5);
    }
}

// An R code other than `lastCode`, its second letter as often as in the real file: mostly
// Japan's J, then the Philippines' P, Taiwan's C, Korea's K and Okinawa's O.
std::string CodeStartingWithR(int n, const std::string& lastCode) {
    std::string code = AirportCode(n);
    code[0] = 'R';
    code[1] = "JJJJJPPCKO"[n % 10];
    return code == lastCode ? "RZZZ" : code;
}

} // namespace

bool WriteWorldFile(const std::string& path, const std::string& lastCode, int airports) {
    std::FILE* out = std::fopen(path.c_str(), "w");
    if (out == nullptr) {
        return false;
    }
    for (int a = 0; a < airports - 1; ++a) {
        WriteAirport(out, AirportCode(a), a);
    }
    WriteAirport(out, lastCode, airports - 1);
    return std::fclose(out) == 0;
}

bool WriteRealLayoutWorldFile(const std::string& path, const std::string& lastCode) {
    std::FILE* out = std::fopen(path.c_str(), "w");
    if (out == nullptr) {
        return false;
    }
    constexpr int kFirstR = kRealLayoutAirports - kRealLayoutAirports / 50;
    for (int a = 0; a < kRealLayoutAirports - 1; ++a) {
        WriteRealLayoutAirport(out, a < kFirstR ? AirportCode(a) : CodeStartingWithR(a, lastCode),
                               a);
    }
    WriteRealLayoutAirport(out, lastCode, kRealLayoutAirports - 1);
    return std::fclose(out) == 0;
}

} // namespace vrekbench
