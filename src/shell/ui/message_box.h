#pragma once
// Every message box of the program goes through MsgBox, so tests can answer them
// without a screen: while a MessageBoxAnswerer lives, no box is shown and its
// function gives the answer. The standard buttons of boxes and input boxes
// (Yes, No, OK, Cancel) speak the interface language.
#include <QPixmap>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace zentrova {

class UiText;

// The interface texts the standard buttons take from now on; they must outlive
// every box shown until the next call. Null (the start) leaves the toolkit's own
// English words, as does an empty text.
void SetMessageBoxTexts(const UiText* texts);

enum class MsgButtons { Ok, YesNo };
enum class MsgIcon { None, Information, Question, Warning, Critical };
enum class MsgAnswer { Ok, Yes, No };

struct MessageRequest {
  MsgIcon icon = MsgIcon::None;
  MsgButtons buttons = MsgButtons::Ok;
  QString title;  // "Zentrova" when the caller gives none
  QString text;
};

// Shows the box modally, owned by `parent` (the window that asks; without one the
// active window or the main window), and returns the button chosen; closing the
// box counts as No for Yes/No and Ok for Ok.
MsgAnswer MsgBox(QWidget* parent, const QString& text, MsgButtons buttons = MsgButtons::Ok,
                 MsgIcon icon = MsgIcon::None, const QString& title = {});

// Asks for one line of text, starting from `answer`; nullopt when cancelled.
[[nodiscard]] std::optional<QString> InputBox(QWidget* owner, const QString& prompt, const QString& title,
                                              const QString& answer = {});

// The desktop's picture of a message kind, as message boxes show it; none for None.
[[nodiscard]] QPixmap MessagePicture(MsgIcon icon);

class MessageBoxAnswerer {
 public:
  using Answer = std::function<MsgAnswer(const MessageRequest&)>;
  explicit MessageBoxAnswerer(Answer answer);
  ~MessageBoxAnswerer();
  MessageBoxAnswerer(const MessageBoxAnswerer&) = delete;
  MessageBoxAnswerer& operator=(const MessageBoxAnswerer&) = delete;

  // Every box asked for while this answerer lived, in order.
  const std::vector<MessageRequest>& asked() const { return asked_; }

 private:
  friend MsgAnswer MsgBox(QWidget*, const QString&, MsgButtons, MsgIcon, const QString&);
  Answer answer_;
  std::vector<MessageRequest> asked_;
  MessageBoxAnswerer* previous_;
};

}  // namespace zentrova
