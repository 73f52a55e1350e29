#pragma once
// gtest_main makes no QApplication, and one must outlive every widget of every test
// of the program. Every gui test file includes this; the inline variable registers
// the environment once for the whole program.
#include <memory>

#include <gtest/gtest.h>

#include <QApplication>

namespace tavrin::test {

class QtApplicationEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { m_app = std::make_unique<QApplication>(m_argc, m_argv); }
  void TearDown() override { m_app.reset(); }

 private:
  int m_argc = 1;
  char m_name[10] = "gui_tests";
  char* m_argv[2] = {m_name, nullptr};
  std::unique_ptr<QApplication> m_app;
};

inline ::testing::Environment* const kQtEnvironment =
    ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

}  // namespace tavrin::test
