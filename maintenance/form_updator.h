#pragma once
// The update window: a row of stars while the replacement waits ten
// seconds, then the step that puts "tormo.new" in place of the program.
//
// A whole update runs in three programs: the running program downloads
// "tormo.new", copies it to "tormo.reno", starts that and ends; "tormo.reno"
// shows this window and, after ten seconds, puts "tormo.new" in place of
// "tormo", deletes "tormo.new" and starts "tormo"; "tormo" shows this window,
// which deletes "tormo.reno" and closes, and the start goes on.

#include <string>
#include <string_view>

#include "core/app.h"
#include "util/interaction.h"
#include "util/numbers.h"

namespace maintenance {

class FormUpdator : public util::ModalScreen {
 public:
  static constexpr std::string_view kName = "FormUpdator";
  static constexpr std::string_view kLabel1 = "انتظر جاري التحديث";
  static constexpr std::string_view kWrongName = "my name must be ";
  static constexpr int kTimer2Interval = 3;      // ms, one star a tick
  static constexpr int kTimer1Interval = 10000;  // ms, once: the replacement
  static constexpr std::size_t kMostStars = 19;
  static constexpr util::Colour kRenoBackground = util::Rgb(128, 255, 128);
  static constexpr util::Colour kMainBackground = util::Rgb(150, 200, 200);

  FormUpdator(core::App& app, std::string exename);
  std::string_view ScreenName() const override { return kName; }

  // Load: invisible and top-most.
  void Load();
  // Activation: visible with the running name; unloads on a maintainer's
  // machine or when there is nothing to replace; the background tells
  // "tormo.reno" from the program.
  void Activate();
  void Timer2Tick();
  // Once: disables itself and runs the replacement step.
  void Timer1Tick();
  // The replacement step (public for the tests that run it directly).
  void ReplacementStep();

  const std::string& exename() const { return exename_; }
  const std::string& label1() const { return label1_; }
  const std::string& lllVersion() const { return lllVersion_; }
  const std::string& lllProgress() const { return lllProgress_; }
  util::Colour background() const { return background_; }
  bool visible() const { return visible_; }
  bool topMost() const { return topMost_; }
  bool timer1Enabled() const { return timer1Enabled_; }
  // The window was unloaded (the start goes on unless the program ended).
  bool unloaded() const { return unloaded_; }

 private:
  bool Exists(std::string_view name) const;
  void End();

  core::App& app_;
  std::string exename_;
  std::string running_;
  std::string label1_{kLabel1};
  std::string lllVersion_;
  std::string lllProgress_;
  util::Colour background_ = kMainBackground;
  bool visible_ = false;
  bool topMost_ = false;
  bool timer1Enabled_ = true;
  bool unloaded_ = false;
};

}  // namespace maintenance
