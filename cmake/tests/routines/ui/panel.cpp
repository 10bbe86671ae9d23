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

TGuard::TGuard(int width) try : width_{width} {
} catch (...) {
}
