class TPanel {
 public:
  explicit TPanel(int width) : width_{width} {}
  ~TPanel() { width_ = 0; }

 private:
  int width_;
};
