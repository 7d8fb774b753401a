#include "model/LayerListEditor.h"

#include <gtest/gtest.h>

#include <QListWidget>
#include <QPlainTextEdit>

#include <string>
#include <vector>

namespace {

std::string NoFile() { return {}; }

} // namespace

// The code layers' form keeps a name's leading blanks; the DXF layer sets'
// editor drops them. Both drop trailing blanks and blank paragraphs.
TEST(LayerListEditor, LeadingBlanksOfANameStayOnlyWhenNotTrimmedLeft)
{
    QListWidget names;
    QPlainTextEdit list;
    list.setPlainText(QStringLiteral("  Дороги \n\n\tРеки\t\n   \nЛес"));
    EXPECT_EQ(TLayerListEditor(&names, &list, &NoFile, false).Layers(),
              (std::vector<std::string>{"  Дороги", "\tРеки", "Лес"}));
    EXPECT_EQ(TLayerListEditor(&names, &list, &NoFile, true).Layers(),
              (std::vector<std::string>{"Дороги", "Реки", "Лес"}));
}
