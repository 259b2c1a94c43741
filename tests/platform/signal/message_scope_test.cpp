#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MessageScope.h"

namespace {

// Each action writes its name into the log it is given.
struct Log {
  std::vector<std::string> entries;
};
struct Named {
  Log* log;
  std::string name;
};
void Record(void* obj) {
  auto* n = static_cast<Named*>(obj);
  n->log->entries.push_back(n->name);
}

TEST(MessageScope, OutsideAnyScopeAnActionRunsAtOnce) {
  Log log;
  Named a{&log, "a"};
  EXPECT_FALSE(MessageScope::Open());
  MessageScope::AtEnd(&Record, &a);
  MessageScope::AtEnd(&Record, &a);
  EXPECT_EQ(log.entries, (std::vector<std::string>{"a", "a"}));
}

TEST(MessageScope, ActionsRunOnceEachWhenTheOutermostScopeEnds) {
  Log log;
  Named a{&log, "a"}, b{&log, "b"};
  {
    const MessageScope outer;
    EXPECT_TRUE(MessageScope::Open());
    MessageScope::AtEnd(&Record, &a);
    {
      const MessageScope inner;
      MessageScope::AtEnd(&Record, &b);
      MessageScope::AtEnd(&Record, &a);
    }
    EXPECT_TRUE(log.entries.empty()) << "an inner scope's end is not the message's end";
    MessageScope::AtEnd(&Record, &b);
    EXPECT_TRUE(log.entries.empty());
  }
  EXPECT_EQ(log.entries, (std::vector<std::string>{"a", "b"})) << "in the order first asked, once each";
  EXPECT_FALSE(MessageScope::Open());

  // The next message starts with nothing left over.
  { const MessageScope next; }
  EXPECT_EQ(log.entries.size(), 2u);
}

// An action that asks for more at the end: the new work runs in the same end, after
// the running round, and an action asked for again once it has run runs again.
struct Chain {
  Log* log;
  int left;
};
void Step(void* obj) {
  auto* c = static_cast<Chain*>(obj);
  c->log->entries.push_back("step " + std::to_string(c->left));
  EXPECT_TRUE(MessageScope::Open()) << "still inside the message while its end runs";
  if (c->left-- > 0) MessageScope::AtEnd(&Step, c);
}

TEST(MessageScope, WhatAnActionAsksForRunsInTheSameEnd) {
  Log log;
  Chain chain{&log, 2};
  Named after{&log, "after"};
  {
    const MessageScope scope;
    MessageScope::AtEnd(&Step, &chain);
    MessageScope::AtEnd(&Record, &after);
  }
  EXPECT_EQ(log.entries, (std::vector<std::string>{"step 2", "after", "step 1", "step 0"}));
  EXPECT_FALSE(MessageScope::Open());
}

}  // namespace
