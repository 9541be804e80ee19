// The icon and the two pictures: the sizes the windows use, and drawn, not blank.
#include "app/Resources.h"

#include "app/ControlIds.h"
#include "tests/app/AppTestSupport.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

// How many pixels of the image are close to `colour`.
int CountNear(const QImage& image, QColor colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.alpha() > 200 && std::abs(pixel.red() - colour.red()) < 60 &&
                std::abs(pixel.green() - colour.green()) < 60 &&
                std::abs(pixel.blue() - colour.blue()) < 60) {
                ++count;
            }
        }
    }
    return count;
}

TEST(Resources, TheIconHasItsSevenSizesAWhiteAirlinerOnABlueTile) {
    const QIcon icon = LoadAppIcon();
    const QList<QSize> sizes = icon.availableSizes();
    const QList<QSize> expected{{16, 16}, {24, 24}, {32, 32},  {48, 48},
                                {64, 64}, {96, 96}, {128, 128}};
    EXPECT_EQ(sizes, expected);
    const QImage large = icon.pixmap(128, 128).toImage();
    EXPECT_EQ(large.pixelColor(0, 0).alpha(), 0); // rounded corner: transparent
    EXPECT_GT(CountNear(large, QColor(0x1f, 0x66, 0xbd)), 128 * 128 / 3);
    EXPECT_GT(CountNear(large, Qt::white), 128 * 128 / 20);
}

struct PictureCase {
    int resource;
    QSize size;
};

class Picture : public ::testing::TestWithParam<PictureCase> {};

TEST_P(Picture, IsOpaqueAtItsOwnSizeWithAirlinersDrawn) {
    const QImage image = LoadBitmap(GetParam().resource).toImage();
    EXPECT_EQ(image.size(), GetParam().size);
    EXPECT_FALSE(image.hasAlphaChannel());
    EXPECT_GT(CountNear(image, QColor(0x2b, 0x5d, 0x9a)), 1000); // the airliners' blue
}

INSTANTIATE_TEST_SUITE_P(Resources, Picture,
                         ::testing::Values(PictureCase{IDB_APPROACH_12NM, {339, 107}},
                                           PictureCase{IDB_APPROACH_RUNWAY, {132, 344}}));

TEST(Resources, OtherNumbersHaveNoPicture) {
    EXPECT_TRUE(LoadBitmap(999).isNull());
}

} // namespace
