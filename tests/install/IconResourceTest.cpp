#include <QIcon>
#include <QImage>
#include <gtest/gtest.h>

// The program icon is built into the program as a resource in both of its pixel sizes.
TEST(ProgramIcon, ResourceHoldsBothSizes) {
    for (int size : {32, 48}) {
        SCOPED_TRACE(size);
        const QString name = QStringLiteral(":/icons/org.vellumbox.Vellumbox-%1.png").arg(size);
        const QImage image(name);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), QSize(size, size));
        EXPECT_TRUE(image.hasAlphaChannel());
    }
}
