#include "shell/ui/done_dialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpacerItem>
#include <algorithm>

#include "settings/settings_keys.h"
#include "settings/window_names.h"
#include "shell/shell_state.h"
#include "shell/shell_traces.h"
#include "shell/ui/caption_fit.h"
#include "shell/ui/image_control.h"
#include "shell/ui/window_host.h"
#include "shell/ui/window_placement.h"
#include "shell/ui/window_utilities.h"

namespace zentrova {

namespace {

DoneDialog* g_loaded = nullptr;

// The text wraps at this width; a short text makes a narrower window.
constexpr int kTextWidth = 420;
// Room the window keeps on the screen for its frame, icon row and button.
constexpr int kScreenMargin = 140;

}  // namespace

MsgIcon DoneKindOf(int icon) {
  if (icon == 16) return MsgIcon::Critical;
  if (icon == 48) return MsgIcon::Warning;
  return MsgIcon::Information;
}

// Owned by the main window, so the window manager keeps it above the frame.
DoneDialog::DoneDialog(ShellState& shell) : QDialog(ProgramMainWindow()), shell_(shell) {
  setObjectName(given_names::kDoneDialog);
  setAttribute(Qt::WA_DeleteOnClose);
  iconPicture_ = new ImageControl(this, "Image1");
  iconPicture_->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
  messageLabel_ = new QLabel(QString::fromUtf8("Opération terminée."));
  messageLabel_->setObjectName("Label1");
  messageLabel_->setWordWrap(true);
  messageLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  messageLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  messageArea_ = new QScrollArea(this);
  messageArea_->setObjectName("MessageArea");
  messageArea_->setFrameShape(QFrame::NoFrame);
  messageArea_->setWidget(messageLabel_);
  // "Command1" also gives the button the flat look.
  okButton_ = new QPushButton("&Ok", this);
  okButton_->setObjectName("Command1");
  okButton_->setMinimumWidth(80);
  okButton_->setDefault(true);
  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(14, 14, 14, 10);
  layout->setHorizontalSpacing(16);
  layout->addWidget(iconPicture_, 0, 0, Qt::AlignTop);
  layout->addWidget(messageArea_, 0, 1);
  layout->addWidget(okButton_, 1, 0, 1, 2, Qt::AlignHCenter);
  titleRoom_ = new QSpacerItem(0, 0);
  layout->addItem(titleRoom_, 1, 0, 1, 2);  // beside the button: it widens, never heightens
  layout->setSizeConstraint(QLayout::SetFixedSize);
  connect(okButton_, &QPushButton::clicked, this, [this] { shell_.errors.GuardVoid(kTraceDoneOk, [&] { close(); }); });
  shell_.errors.GuardVoid(kTraceDoneLoad, [&] { FlattenControls(this); });
  SetKind(MsgIcon::Information);
  SetTitle("Zentrova");
  g_loaded = this;
}

DoneDialog::~DoneDialog() {
  if (g_loaded == this) g_loaded = nullptr;
}

DoneDialog* DoneDialog::Loaded() { return g_loaded; }

DoneDialog* DoneDialog::LoadedOrNew(ShellState& shell) { return g_loaded ? g_loaded : new DoneDialog(shell); }

void DoneDialog::SetMessage(const QString& text) {
  messageLabel_->setText(text);
  FitToText();
}

void DoneDialog::SetTitle(const QString& title) {
  setWindowTitle(title);
  // A title longer than the screen is wide is cut by the window manager instead.
  int width = WindowTitleWidth(title);
  if (QScreen* shown = screen()) width = std::min(width, shown->availableGeometry().width() - kScreenMargin);
  const QMargins margins = layout()->contentsMargins();
  titleRoom_->changeSize(width - margins.left() - margins.right(), 0);
  layout()->invalidate();
  adjustSize();
}

void DoneDialog::SetKind(MsgIcon kind) {
  kind_ = kind;
  iconPicture_->SetPicture(MessagePicture(kind));
}

void DoneDialog::FitToText() {
  // The text wrapped at the wrapping width; a word longer than that (a path)
  // keeps its own width.
  const QSize natural = messageLabel_->fontMetrics()
                            .boundingRect(QRect(0, 0, kTextWidth, 100000), Qt::TextWordWrap, messageLabel_->text())
                            .size();
  const int width = std::max(natural.width() + 4, 160);
  const int height = std::max(messageLabel_->heightForWidth(width), natural.height());
  messageLabel_->setFixedSize(width, height);
  // What the screen leaves for the text; past it, the text scrolls.
  QScreen* shown = screen();
  const QSize room = shown ? shown->availableGeometry().size() - QSize(kScreenMargin, kScreenMargin) : QSize(width, height);
  const bool down = height > room.height(), across = width > room.width();
  messageArea_->setVerticalScrollBarPolicy(down ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  messageArea_->setHorizontalScrollBarPolicy(across ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  const int barWidth = down ? messageArea_->verticalScrollBar()->sizeHint().width() : 0;
  const int barHeight = across ? messageArea_->horizontalScrollBar()->sizeHint().height() : 0;
  messageArea_->setFixedSize(std::min(width, room.width()) + barWidth,
                             std::max(std::min(height, room.height()), iconPicture_->height()) + barHeight);
  adjustSize();
}

void ShowDone(ShellState& shell, bool modeless, std::string_view text, std::string_view title, int icon) {
  shell.errors.GuardVoid(kTraceShowDone, [&] {
    DoneDialog* form = DoneDialog::LoadedOrNew(shell);
    // The window sizes itself to its text: it is given only the text it shows.
    form->SetMessage(text.empty() ? DisplayText(shell.texts(TextId::Done)) + "." : DisplayText(text));
    form->SetTitle(title.empty() ? QString("Zentrova") : DisplayText(title));
    if (icon == 0) icon = 64;
    form->SetKind(DoneKindOf(icon));
    KeepOnScreen(form);
    QWidget* main = ProgramMainWindow();
    if (main && main->isMinimized()) {
      int state = shell.settings.ReadInt(settings_keys::kMainWindowState, {-1, 2, -1});
      main->setWindowState(state == 0 ? Qt::WindowNoState : Qt::WindowMaximized);
    }
    if (modeless) {
      form->show();
      form->raise();
      PlayBeep(icon);
    } else {
      PlayBeep(icon);
      form->exec();
    }
  });
}

}  // namespace zentrova
