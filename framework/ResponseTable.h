// Message response tables: which member function of a window object answers which message.
//
// Every class with responses of its own has a static table of entries, each one a message
// number, a child id (WM_COMMAND from a control) or a command id (WM_COMMAND from a menu or an
// accelerator) with the handler to call, and a link to its base class's table. Lookup starts
// at the object's own class, so a derived class's entry hides the base's for the same key.
//
//   class TMyWindow : public TWindow {
//    protected:
//     void WMTimer(TMessage& msg);
//     void CMAbout(TMessage& msg);
//     DECLARE_RESPONSES(TMyWindow);
//   };
//
//   DEFINE_RESPONSES(TMyWindow, TWindow,
//     ON_MESSAGE(WM_TIMER, WMTimer),
//     ON_COMMAND_ID(101, CMAbout));
//
// DECLARE_RESPONSES goes into a public or protected section so derived classes can link to it.
#pragma once

#include "framework/TMessage.h"

#include <span>

class TWindowsObject;

enum class ResponseKind { Message, ChildId, CommandId };

struct ResponseEntry {
  ResponseKind Kind;
  UINT Id;
  void (*Invoke)(TWindowsObject& receiver, TMessage& msg);
};

class ResponseTable {
 public:
  using BaseTable = const ResponseTable& (*)();

  constexpr ResponseTable(BaseTable base, std::span<const ResponseEntry> entries)
      : base_(base), entries_(entries) {}

  // The entry for kind and id in this table or, failing that, in the nearest base table.
  const ResponseEntry* Find(ResponseKind kind, UINT id) const;

 private:
  BaseTable base_;
  std::span<const ResponseEntry> entries_;
};

// Child and command ids from this one up are never routed to a response: they always reach
// the window's default processing (system menu commands travel as WM_COMMAND in that range).
inline constexpr UINT kFirstUnroutedId = 0x6000;

namespace response_detail {

template <class Handler>
struct HandlerClass;

template <class Class>
struct HandlerClass<void (Class::*)(TMessage&)> {
  using Type = Class;
};

template <auto Handler>
void Invoke(TWindowsObject& receiver, TMessage& msg) {
  using Class = typename HandlerClass<decltype(Handler)>::Type;
  (static_cast<Class&>(receiver).*Handler)(msg);
}

consteval UINT RoutedId(UINT id) {
  if (id >= kFirstUnroutedId) throw "child and command ids from 0x6000 up cannot have a response";
  return id;
}

}  // namespace response_detail

template <auto Handler>
consteval ResponseEntry RespondToMessage(UINT message) {
  return {ResponseKind::Message, message, &response_detail::Invoke<Handler>};
}

template <auto Handler>
consteval ResponseEntry RespondToChildId(UINT id) {
  return {ResponseKind::ChildId, response_detail::RoutedId(id), &response_detail::Invoke<Handler>};
}

template <auto Handler>
consteval ResponseEntry RespondToCommandId(UINT id) {
  return {ResponseKind::CommandId, response_detail::RoutedId(id),
          &response_detail::Invoke<Handler>};
}

#define DECLARE_RESPONSES(ThisClass)                       \
  static const ResponseTable& Responses();                 \
  const ResponseTable& GetResponseTable() const override { \
    return ThisClass::Responses();                         \
  }

#define DEFINE_RESPONSES(ThisClass, BaseClass, ...)                         \
  const ResponseTable& ThisClass::Responses() {                             \
    using Self = ThisClass;                                                 \
    static constexpr ResponseEntry kEntries[] = {__VA_ARGS__};              \
    static constexpr ResponseTable kTable{&BaseClass::Responses, kEntries}; \
    return kTable;                                                          \
  }

#define ON_MESSAGE(message, handler) RespondToMessage<&Self::handler>(message)
#define ON_CHILD_ID(id, handler) RespondToChildId<&Self::handler>(id)
#define ON_COMMAND_ID(id, handler) RespondToCommandId<&Self::handler>(id)
