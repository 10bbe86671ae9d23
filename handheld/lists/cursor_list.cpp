#include "handheld/lists/cursor_list.h"

#include <new>

namespace pvfiles {

CursorListNode::~CursorListNode() {
  Prev = Next = nullptr;
  Data = nullptr;
  Number = 0;
}

CursorList::CursorList(const CursorList& other) { AppendList(other); }

CursorList::~CursorList() { Clear(); }

void CursorList::AddTail(void* data, int32_t number) {
  auto* node = new (std::nothrow) CursorListNode;
  if (!node) return;
  node->Data = data;
  node->Number = number;
  if (!tail_) {
    head_ = tail_ = node;
  } else {
    node->Prev = tail_;
    tail_->Next = node;
    tail_ = node;
  }
  ++count_;
}

// Walks the other list's nodes rather than its cursor, so the source keeps its place
// without being touched; the count bounds the walk.
void CursorList::AppendList(const CursorList& other) {
  const CursorListNode* node = other.head_;
  for (uint32_t i = other.count_; i > 0 && node; --i, node = node->Next) AddTail(node->Data, node->Number);
}

int32_t CursorList::Assign(const CursorList& other) {
  Clear();
  AppendList(other);
  return 0;
}

int32_t CursorList::Append(const CursorList& other) {
  AppendList(other);
  return 0;
}

void CursorList::Clear() {
  CursorListNode* node = head_;
  for (uint32_t i = count_; i > 0 && node; --i) {
    CursorListNode* next = node->Next;
    delete node;
    node = next;
  }
  head_ = tail_ = cursor_ = nullptr;
  count_ = 0;
}

void* CursorList::First() {
  cursor_ = head_;
  return CurrentData();
}

void* CursorList::Next() {
  if (!cursor_) return nullptr;
  cursor_ = cursor_->Next;
  return CurrentData();
}

void* CursorList::Prev() {
  if (!cursor_) return nullptr;
  cursor_ = cursor_->Prev;
  return CurrentData();
}

}  // namespace pvfiles
