// framework/JsonDom.h
#pragma once

// The JSON document model: a tree of values in which every node knows its parent, its siblings
// and its children, and owns its children (deleting a node deletes its whole subtree).
//
// Promises:
// - no walk over a tree recurses with its depth: traversal, printing, cloning and deletion
//   follow the parent and sibling links, so a tree of any shape stays within a small stack;
// - parsed text nests at most `kMaxDepth` containers (deeper text raises `JsonError`);
// - a refused link changes nothing, and a node can never become its own descendant.
//
// Link and create functions take and return raw pointers: a linked value belongs to the tree.

#include "framework/JsonError.h"

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <utility>

namespace jsondom {

// The deepest nesting of objects and arrays that parsed text may have.
constexpr int kMaxDepth = 512;

class Value;
class Root;
class Object;
class Array;
class String;
class Number;
class Boolean;
class Null;

// Called by `Value::traverse` for every node, depth first: `enter` and `exit` around the
// children of the root, objects and arrays, `visit` for the leaves. A call returning false ends
// the walk. The typed visits fall back on `visit(const Value&)`.
class Visitor {
public:
    virtual ~Visitor() = default;
    virtual bool enter(const Value& value);
    virtual bool visit(const Value& value);
    virtual bool visit(const String& value);
    virtual bool visit(const Number& value);
    virtual bool visit(const Boolean& value);
    virtual bool visit(const Null& value);
    virtual bool exit(const Value& value);
};

class Value {
public:
    enum : int {
        TypeRoot = 0,
        TypeObject = 1,
        TypeArray = 2,
        TypeString = 3,
        TypeNumber = 4,
        TypeBoolean = 5,
        TypeNull = 6
    };

    virtual ~Value();
    Value(const Value&) = delete;
    Value& operator=(const Value&) = delete;

    virtual int getType() const = 0;

    // The node as its own kind; any other kind raises `JsonNull`.
    virtual Boolean& toBoolean();
    virtual Number& toNumber();
    virtual String& toString();
    virtual Array& toArray();
    virtual Object& toObject();
    virtual const Boolean& toBoolean() const;
    virtual const Number& toNumber() const;
    virtual const String& toString() const;
    virtual const Array& toArray() const;
    virtual const Object& toObject() const;

    // Returns false when the visitor ended the walk.
    virtual bool traverse(Visitor& visitor) const;

    // A copy of the subtree, names included; the copy is not linked anywhere.
    virtual Value* clone() const;

    bool isNull() const { return getType() == TypeNull; }
    bool isContainer() const { return getType() <= TypeArray; }

    Value* getParent() const { return parent; }
    Value* getFirstChild() const { return firstChild; }
    Value* getLastChild() const { return lastChild; }
    Value* getPrev() const { return prev; }
    Value* getNext() const { return next; }
    int32_t getChildCount() const { return childCount; }
    const std::string& getName() const { return name; }

protected:
    Value() = default;

    // Raises `JsonError` unless `value` may become a child of this node.
    void checkLinkable(const Value& value) const;
    // Deletes `value` after a refused safe link, unless it belongs to a tree (or to this one).
    void discardRefused(Value* value) const;

    void appendChild(Value* child);
    void insertChildBefore(Value* child, Value* before);
    // Puts `child` in the place of `old`, then deletes `old`.
    void replaceChild(Value* old, Value* child);
    void unlinkChild(Value* child);
    void deleteChild(Value* child);
    Value* findChild(const std::string& childName) const;
    // The child at `index`, the first for a negative index, null past the last.
    Value* childAt(int index) const;
    static void setName(Value& value, std::string newName) { value.name = std::move(newName); }

    static Value* cloneTree(const Value& top);
    // Whether `node` is `top` or lies in its subtree.
    static bool contains(const Value& top, const Value& node);

private:
    friend class DocumentBuilder;

    static Value* copyNode(const Value& node);

    Value* parent = nullptr;
    Value* firstChild = nullptr;
    Value* lastChild = nullptr;
    Value* prev = nullptr;
    Value* next = nullptr;
    int32_t childCount = 0;
    std::string name;
};

// The document: at most one child, the document's value.
class Root : public Value {
public:
    Root() = default;
    int getType() const override { return TypeRoot; }
    Root* clone() const override;

    // Replaces the child with the value the text holds; a null text does nothing. Text that
    // cannot be read raises `JsonError` and leaves the document as it was. Reading stops after
    // the first complete value. The length form reads exactly `length` bytes (no terminator).
    void parse(const char* text);
    void parse(const char* text, std::size_t length);
    void parse(const std::string& text);

    void print(std::ostream& stream, bool pretty) const;

    Object& getObject();
    Array& getArray();
    const Object& getObject() const;
    const Array& getArray() const;

    Object* createRootObject();
    // Deletes the current child and takes `value`.
    Value* linkValue(Value* value);
    Value* setValue(const Value* value);
};

// Members in insertion order, each named; several members may share a name.
class Object : public Value {
public:
    Object() = default;
    int getType() const override { return TypeObject; }
    Object& toObject() override { return *this; }
    const Object& toObject() const override { return *this; }
    Object* clone() const override;

    // The first member named `name`; raises `JsonNull` when there is none.
    Value& getValue(const std::string& name);
    const Value& getValue(const std::string& name) const;

    // Names `value` and links it in the place of the first member of that name (deleting that
    // member), or at the end. A null value links nothing and returns null.
    Value* linkValue(const std::string& name, Value* value);
    // As `linkValue`, but owns `value`: when the link is refused, `value` is deleted (unless
    // it belongs to another tree) before the error passes on.
    Value* linkValueSafe(const std::string& name, Value* value);
    // Links a clone of `value`.
    Value* setValue(const std::string& name, const Value* value);
    void removeValue(const std::string& name);

    Object* createObject(const std::string& name);
    Array* createArray(const std::string& name);
    Number* setNumber(const std::string& name, double value);
    String* setString(const std::string& name, const std::string& value);
    String* setString(const std::string& name, const char* value);
    Boolean* setBoolean(const std::string& name, bool value);
};

// Elements in order, unnamed.
class Array : public Value {
public:
    enum : int { LinkAppend = 0, LinkInsert = 1, LinkReplace = 2 };

    Array() = default;
    int getType() const override { return TypeArray; }
    Array& toArray() override { return *this; }
    const Array& toArray() const override { return *this; }
    Array* clone() const override;

    // The element at `index` (a negative index gives the first); raises `JsonNull` past the end.
    Value& getValue(int index);
    const Value& getValue(int index) const;

    // `mode` LinkAppend appends; LinkInsert inserts before the element at `index`; LinkReplace
    // puts `value` in its place and deletes it. A missing element raises "index out of range".
    Value* linkValueInt(Value* value, int index, int mode);
    Value* linkValueSafe(Value* value, int index, int mode);
    void removeValue(int index);
};

class String : public Value {
public:
    explicit String(std::string value = std::string()) : value(std::move(value)) {}
    int getType() const override { return TypeString; }
    String& toString() override { return *this; }
    const String& toString() const override { return *this; }
    bool traverse(Visitor& visitor) const override { return visitor.visit(*this); }
    String* clone() const override;

    const std::string& getValue() const { return value; }
    void setValue(std::string newValue) { value = std::move(newValue); }

private:
    std::string value;
};

class Number : public Value {
public:
    explicit Number(double value = 0) : value(value) {}
    int getType() const override { return TypeNumber; }
    Number& toNumber() override { return *this; }
    const Number& toNumber() const override { return *this; }
    bool traverse(Visitor& visitor) const override { return visitor.visit(*this); }
    Number* clone() const override;

    double getValue() const { return value; }
    void setValue(double newValue) { value = newValue; }

private:
    double value;
};

class Boolean : public Value {
public:
    explicit Boolean(bool value = false) : value(value) {}
    int getType() const override { return TypeBoolean; }
    Boolean& toBoolean() override { return *this; }
    const Boolean& toBoolean() const override { return *this; }
    bool traverse(Visitor& visitor) const override { return visitor.visit(*this); }
    Boolean* clone() const override;

    bool getValue() const { return value; }
    void setValue(bool newValue) { value = newValue; }

private:
    bool value;
};

class Null : public Value {
public:
    Null() = default;
    int getType() const override { return TypeNull; }
    bool traverse(Visitor& visitor) const override { return visitor.visit(*this); }
    Null* clone() const override;
};

} // namespace jsondom
