// The supplier dialog's view shows the list and hands its clicks to the
// logic.

#include "ui/form_mrd_view.h"

#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <string>

#include "core/app.h"
#include "receipts/form_mrd.h"
#include "tests/support/fakes.h"
#include "tests/support/store_tables.h"

namespace {

using testing_support::FakeClock;
using testing_support::FakePlatform;
using testing_support::ScriptedInteraction;
using testing_support::TempFolder;

// Turns UTF-8 literals into QString for comparing with list text.
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

class FormMrdViewTest : public ::testing::Test {
 protected:
  FormMrdViewTest() {
    std::filesystem::create_directories(app.DataFolder());
    app.suppliers()[1].setName("مخزن الادوية");
    app.suppliers()[2].setName("Pharco");
    // The two suppliers are stored to their files, because the table writes read each record again
    // from its file before changing it.
    testing_support::StoreTables(app);
  }
  // Returns the push button with that object name, or null.
  QPushButton* ButtonNamed(QWidget& view, const char* name) {
    return view.findChild<QPushButton*>(QString::fromLatin1(name));
  }

  TempFolder temp;
  FakeClock clock;
  FakePlatform platform{temp.path()};
  ScriptedInteraction interaction;
  core::App app{clock, platform, interaction};
};

TEST_F(FormMrdViewTest, ShowsTheSuppliersAndTheTallFormAfterEdit) {
  receipts::FormMrd logic(app);
  ui::FormMrdView view(logic);
  view.show();

  ASSERT_EQ(view.list()->count(), 2);
  EXPECT_EQ(view.list()->item(0)->text(), U("مخزن الادوية"));
  EXPECT_EQ(view.layoutDirection(), Qt::RightToLeft);
  // The add button stays hidden until Edit opens the tall form.
  EXPECT_FALSE(ButtonNamed(view, "CmdAdd")->isVisible());
  // The height is kept so it can be compared after Edit makes the form taller.
  const int shortHeight = view.height();

  QTest::mouseClick(ButtonNamed(view, "CmdEdit"), Qt::LeftButton);

  EXPECT_TRUE(logic.tall());
  EXPECT_TRUE(ButtonNamed(view, "CmdAdd")->isVisible());
  EXPECT_TRUE(ButtonNamed(view, "CmdRename")->isVisible());
  EXPECT_GT(view.height(), shortHeight);
}

TEST_F(FormMrdViewTest, AddShowsTheNewNameAndSendClosesWithTheChoice) {
  receipts::FormMrd logic(app);
  ui::FormMrdView view(logic);
  view.show();
  QTest::mouseClick(ButtonNamed(view, "CmdEdit"), Qt::LeftButton);
  // The scripted input supplies the name that Add asks for.
  interaction.inputs = {std::string("الشركة المصرية")};

  QTest::mouseClick(ButtonNamed(view, "CmdAdd"), Qt::LeftButton);

  // The new supplier is listed third, after the two stored ones.
  ASSERT_EQ(view.list()->count(), 3);
  EXPECT_EQ(view.list()->item(2)->text(), U("الشركة المصرية"));

  // Row 1 is the second supplier, record 2, so Send sets chosenItemNo to 2 and accepts.
  view.list()->setCurrentRow(1);
  QTest::mouseClick(ButtonNamed(view, "CmdSend"), Qt::LeftButton);

  EXPECT_EQ(app.chosenItemNo, 2);
  EXPECT_EQ(view.result(), QDialog::Accepted);
  EXPECT_FALSE(view.isVisible());
}

}  // namespace
