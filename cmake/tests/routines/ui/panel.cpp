// Gathers constructors and destructors in several forms, inline, defaulted and with a try block,
// and a template's member defined outside its class.
class TPanel {
 public:
  explicit TPanel(int width) : width_{width} {}
  ~TPanel() { width_ = 0; }

 private:
  int width_;
};

class TGuard {
 public:
  explicit TGuard(int width);

 private:
  int width_;
};

// The handler also covers the member initialisers. A constructor's handler rethrows on reaching
// its end, so even this empty one lets the exception through.
TGuard::TGuard(int width) try : width_{width} {
} catch (...) {
}

// An old-style object: its constructor is Init and its destructor Done.
class TPrinter {
 public:
  TPrinter();
  ~TPrinter();
};

TPrinter::TPrinter() = default;
TPrinter::~TPrinter() {}

template <class Char>
class TCounted {
 public:
  TCounted& Assign(const Char* text);
};

template <class Char>
TCounted<Char>& TCounted<Char>::Assign(const Char*) {
  return *this;
}
