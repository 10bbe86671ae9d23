/*
 * Keeps head_, tail_, cursor_ and count_ in step while nodes are added, removed and walked.
 * AddHead and AddTail leave the cursor alone, while a removal that hits the cursor's node moves it
 * to a neighbour. First, Last or SetCursor has to place the cursor before Next, Prev or a removal
 * relative to it does anything, and a step past either end leaves no cursor.
 */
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

// Closes the chain into a ring and cuts it just before the cursor, so 0 1 2 3 with the cursor on 2
// becomes 2 3 0 1. The cursor stays on its node.
void CursorList::MakeCursorHead() {
  if (count_ < 2 || !cursor_ || cursor_ == head_) return;
  tail_->Next = head_;
  head_->Prev = tail_;
  head_ = cursor_;
  // Has to come before head_->Prev is cleared, because head_ and cursor_ are the same node by now.
  tail_ = cursor_->Prev;
  head_->Prev = nullptr;
  tail_->Next = nullptr;
}

void CursorList::AddHead(void* data, int32_t number) {
  auto* node = new (std::nothrow) CursorListNode;
  // When memory runs out the pair is dropped without a report; Count then stays as it was.
  if (!node) return;
  node->Data = data;
  node->Number = number;
  if (!head_) {
    head_ = tail_ = node;
  } else {
    node->Next = head_;
    head_->Prev = node;
    head_ = node;
  }
  ++count_;
}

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
  for (uint32_t i = other.count_; i > 0 && node; --i, node = node->Next)
    AddTail(node->Data, node->Number);
}

void CursorList::RemoveHead() {
  if (count_ == 0) return;
  CursorListNode* old = head_;
  head_ = old->Next;
  if (cursor_ == old) cursor_ = head_;
  if (head_) head_->Prev = nullptr;
  delete old;
  // Removing the last node would leave tail_ on freed memory, so the three pointers are reset
  // together.
  if (--count_ == 0) head_ = tail_ = cursor_ = nullptr;
}

void CursorList::RemoveTail() {
  if (count_ == 0) return;
  CursorListNode* old = tail_;
  tail_ = old->Prev;
  if (cursor_ == old) cursor_ = tail_;
  if (tail_) tail_->Next = nullptr;
  delete old;
  if (--count_ == 0) head_ = tail_ = cursor_ = nullptr;
}

void CursorList::RemoveCurrent(bool forward) {
  if (!cursor_ || count_ == 0) return;
  // At an end the direction does not matter, as there is one neighbour at most: going forward from
  // the tail lands on the new tail.
  if (cursor_ == tail_) {
    RemoveTail();
    cursor_ = tail_;
  } else if (cursor_ == head_) {
    RemoveHead();
    cursor_ = head_;
  } else {
    CursorListNode* old = cursor_;
    old->Prev->Next = old->Next;
    old->Next->Prev = old->Prev;
    cursor_ = forward ? old->Next : old->Prev;
    delete old;
    --count_;
  }
}

void CursorList::RemoveCurrentForward() { RemoveCurrent(true); }
void CursorList::RemoveCurrentBackward() { RemoveCurrent(false); }

void CursorList::RemoveBeforeCursor() {
  if (!cursor_) return;
  while (head_ != cursor_) RemoveHead();
}

void CursorList::RemoveAfterCursor() {
  if (!cursor_) return;
  while (tail_ != cursor_) RemoveTail();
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
    // Read before the delete, as the node's links are gone afterwards.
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

void* CursorList::Last() {
  cursor_ = tail_;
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
