// The floor for the prompt's start and memory: the least a program can do that asks for a phone
// number on the terminal. It takes /dev/tty into raw mode, writes the label and the empty field
// in one write, echoes each digit typed and ends on Enter (0) or Esc (1), its modes given back.
// No terminal description, no locale, no signal handlers, no allocation: what is left is the
// process itself and the terminal's own work. `make meter` sets the prompt's figures beside it.

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

int main() {
  const int tty = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (tty < 0) return 3;
  termios original{};
  if (tcgetattr(tty, &original) != 0) return 3;
  termios raw = original;
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | IEXTEN);
  raw.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  tcsetattr(tty, TCSADRAIN, &raw);
  static const char kField[] = "Phone: (   )    -    \r\x1b[8C";
  if (write(tty, kField, sizeof kField - 1) < 0) return 3;
  int status = 1;
  for (;;) {
    char key = 0;
    if (read(tty, &key, 1) != 1 || key == '\x1b') break;
    if (key == '\r') {
      status = 0;
      break;
    }
    if (key >= '0' && key <= '9' && write(tty, &key, 1) < 0) break;
  }
  static const char kGone[] = "\r\x1b[K";
  if (write(tty, kGone, sizeof kGone - 1) < 0) status = 3;
  tcsetattr(tty, TCSADRAIN, &original);
  return status;
}
