#include "gps/GpsUnit.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

TEST(GpsUnit, TheSurveyWindowShowsWithItsComponents)
{
    {
        TForm1 form;
        EXPECT_EQ(Form1, &form);
        EXPECT_EQ(form.windowTitle(), "Norix_Gps");
        form.show();
        QApplication::processEvents();
        EXPECT_TRUE(form.isVisible());
        for (const char* name : {"Image", "StatusBar1", "StatusBar2", "RichEdit1", "ComboBox1", "NazShow", "BlickButton"})
            EXPECT_NE(form.findChild<QObject*>(name), nullptr) << name;
        EXPECT_EQ(form.MapCanvas, &form.Image->Canvas());
    }
    EXPECT_EQ(Form1, nullptr);
}

} // namespace
