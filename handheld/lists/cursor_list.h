#pragma once
// The converter's one list: a doubly linked list of (data, number) pairs with one
// current node. It never owns what its nodes point to: whoever put the blocks in
// frees them before removing the nodes.

#include <cstdint>

namespace pvfiles {

struct CursorListNode {
  virtual ~CursorListNode();

  CursorListNode* Prev = nullptr;
  CursorListNode* Next = nullptr;
  void* Data = nullptr;
  int32_t Number = 0;
};

class CursorList {
 public:
  CursorList() = default;
  CursorList(const CursorList& other);
  CursorList& operator=(const CursorList&) = delete;
  virtual ~CursorList();

  virtual void MakeCursorHead();
  virtual void AddHead(void* data, int32_t number);
  virtual void AddTail(void* data, int32_t number);
  virtual void AppendList(const CursorList& other);
  virtual void RemoveHead();
  virtual void RemoveTail();
  virtual void RemoveCurrentForward();
  virtual void RemoveCurrentBackward();
  virtual void RemoveBeforeCursor();
  virtual void RemoveAfterCursor();
  virtual int32_t Assign(const CursorList& other);
  virtual int32_t Append(const CursorList& other);

  void Clear();
  uint32_t Count() const { return count_; }
  void* First();
  void* Last();
  void* Next();
  void* Prev();
  void* CurrentData() const { return cursor_ ? cursor_->Data : nullptr; }
  int32_t CurrentNumber() const { return cursor_ ? cursor_->Number : 0; }
  CursorListNode* GetCursor() const { return cursor_; }
  void SetCursor(CursorListNode* node) { cursor_ = node; }

 private:
  void RemoveCurrent(bool forward);

  CursorListNode* head_ = nullptr;
  CursorListNode* tail_ = nullptr;
  CursorListNode* cursor_ = nullptr;
  uint32_t count_ = 0;
};

}  // namespace pvfiles
