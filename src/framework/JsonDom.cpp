/*
 * Builds, edits, copies, walks and frees trees of JSON values held together by parent, sibling and
 * child pointers. Text is read into a temporary root through DocumentBuilder and moves into the
 * document only once reading has succeeded; printing hands a Printer to the same walk that other
 * visitors use. The public link functions check a value first, then name it, then rewire pointers
 * with small list helpers that check nothing themselves. The Safe variants also delete a refused
 * value, while the plain ones leave it with the caller.
 */
#include "framework/JsonDom.h"

#include "framework/JsonPrinter.h"
#include "framework/JsonReader.h"

#include <cstring>
#include <memory>
#include <utility>

namespace jsondom {

namespace {

const char* const kAlreadyLinked = "value is already linked to JSON object";
const char* const kOutOfRange = "index out of range";

} // namespace

// Visitor

bool Visitor::enter(const Value&) { return true; }
bool Visitor::visit(const Value&) { return true; }
// The cast picks the untyped overload; without it this call would resolve to itself and never
// return. A visitor that overrides only the untyped visit therefore receives leaves of every kind.
bool Visitor::visit(const String& value) { return visit(static_cast<const Value&>(value)); }
bool Visitor::visit(const Number& value) { return visit(static_cast<const Value&>(value)); }
bool Visitor::visit(const Boolean& value) { return visit(static_cast<const Value&>(value)); }
bool Visitor::visit(const Null& value) { return visit(static_cast<const Value&>(value)); }
bool Visitor::exit(const Value&) { return true; }

// Value

Value::~Value()
{
    if (parent)
        parent->unlinkChild(this);
    // Each child hands its own children up to this node before it goes, so no destructor ever
    // finds a grandchild: deleting a tree of any depth takes no more stack than a leaf.
    while (Value* child = firstChild) {
        unlinkChild(child);
        if (child->firstChild) {
            // With children B(C, D) and E, unlinking B leaves E; C and D are then spliced on after
            // it, giving E, C, D and a count of 1 + 2 = 3. Their parent pointers must move too,
            // since B is about to be freed.
            for (Value* grandchild = child->firstChild; grandchild; grandchild = grandchild->next)
                grandchild->parent = this;
            if (lastChild) {
                lastChild->next = child->firstChild;
                child->firstChild->prev = lastChild;
            } else {
                firstChild = child->firstChild;
            }
            lastChild = child->lastChild;
            childCount += child->childCount;
            // The emptied child must forget the nodes it gave away, or its destructor would delete
            // them a second time.
            child->firstChild = child->lastChild = nullptr;
            child->childCount = 0;
        }
        delete child;
    }
}

// These are the answers for a node of the wrong kind. A kind with a conversion of its own
// overrides the matching pair, so Null and Root raise JsonNull for all five.
Boolean& Value::toBoolean() { throw JsonNull("value is not a boolean"); }
Number& Value::toNumber() { throw JsonNull("value is not a number"); }
String& Value::toString() { throw JsonNull("value is not a string"); }
Array& Value::toArray() { throw JsonNull("value is not an array"); }
Object& Value::toObject() { throw JsonNull("value is not an object"); }
const Boolean& Value::toBoolean() const { throw JsonNull("value is not a boolean"); }
const Number& Value::toNumber() const { throw JsonNull("value is not a number"); }
const String& Value::toString() const { throw JsonNull("value is not a string"); }
const Array& Value::toArray() const { throw JsonNull("value is not an array"); }
const Object& Value::toObject() const { throw JsonNull("value is not an object"); }

// Containers walk their subtree along the links; leaves override this with their visit.
bool Value::traverse(Visitor& visitor) const
{
    const Value* node = this;
    for (;;) {
        if (node->isContainer()) {
            if (!visitor.enter(*node))
                return false;
            if (node->firstChild) {
                node = node->firstChild;
                continue;
            }
            if (!visitor.exit(*node))
                return false;
        } else if (!node->traverse(visitor)) {
            return false;
        }
        // Climbs out of each finished container, calling its exit, until a node with a next
        // sibling turns up. The test against `this` keeps the starting node's own siblings out of
        // the walk. For [1,[2]] the calls are enter, visit 1, enter, visit 2, exit, exit.
        while (node != this && !node->next) {
            node = node->parent;
            if (!visitor.exit(*node))
                return false;
        }
        if (node == this)
            return true;
        node = node->next;
    }
}

Value* Value::clone() const { return cloneTree(*this); }

// Copies one node with its name and payload but none of its links. The unique_ptr frees the node
// if copying the name throws.
Value* Value::copyNode(const Value& node)
{
    std::unique_ptr<Value> copy;
    switch (node.getType()) {
    case TypeRoot: copy = std::make_unique<Root>(); break;
    case TypeObject: copy = std::make_unique<Object>(); break;
    case TypeArray: copy = std::make_unique<Array>(); break;
    case TypeString: copy = std::make_unique<String>(static_cast<const String&>(node).getValue()); break;
    case TypeNumber: copy = std::make_unique<Number>(static_cast<const Number&>(node).getValue()); break;
    case TypeBoolean: copy = std::make_unique<Boolean>(static_cast<const Boolean&>(node).getValue()); break;
    default: copy = std::make_unique<Null>(); break;
    }
    copy->name = node.name;
    return copy.release();
}

// Copies along the links, keeping the copy's cursor in step with the source's.
Value* Value::cloneTree(const Value& top)
{
    std::unique_ptr<Value> copy(copyNode(top));
    const Value* source = &top;
    Value* target = copy.get();
    for (;;) {
        if (source->firstChild) {
            source = source->firstChild;
            Value* child = copyNode(*source);
            // Linking before going deeper makes the partial copy one tree owned by `copy`, so an
            // exception in a later copyNode frees all of it.
            target->appendChild(child);
            target = child;
            continue;
        }
        // Both cursors climb together: the trees have the same shape so far, so target->parent is
        // the copy of source->parent.
        while (source != &top && !source->next) {
            source = source->parent;
            target = target->parent;
        }
        if (source == &top)
            return copy.release();
        source = source->next;
        Value* sibling = copyNode(*source);
        target->parent->appendChild(sibling);
        target = sibling;
    }
}

// Runs before a link function changes anything, so a refusal leaves both trees as they were. The
// last test catches a detached value that is this node or one of its ancestors, which would close
// a cycle and make the walks endless.
void Value::checkLinkable(const Value& value) const
{
    if (value.parent || value.prev || value.next)
        throw JsonError(kAlreadyLinked);
    if (value.getType() == TypeRoot)
        throw JsonError("a document root cannot be linked into a value");
    if (contains(value, *this))
        throw JsonError("value cannot be linked into itself");
}

// Only a node with children can be an ancestor; most links skip the walk up.
bool Value::contains(const Value& top, const Value& node)
{
    if (&top == &node)
        return true;
    if (!top.firstChild)
        return false;
    for (const Value* above = node.parent; above; above = above->parent) {
        if (above == &top)
            return true;
    }
    return false;
}

// A value that contains this node is also spared, because deleting it would delete the object
// whose method is running.
void Value::discardRefused(Value* value) const
{
    if (value && !value->parent && !value->prev && !value->next && !contains(*value, *this))
        delete value;
}

void Value::appendChild(Value* child)
{
    child->parent = this;
    child->prev = lastChild;
    child->next = nullptr;
    if (lastChild)
        lastChild->next = child;
    else
        firstChild = child;
    lastChild = child;
    ++childCount;
}

// `before` must be a child of this node. lastChild needs no update because the new child always
// has `before` after it.
void Value::insertChildBefore(Value* child, Value* before)
{
    child->parent = this;
    child->next = before;
    child->prev = before->prev;
    if (before->prev)
        before->prev->next = child;
    else
        firstChild = child;
    before->prev = child;
    ++childCount;
}

// The old child marks the position, so the new one goes in before it is removed: replacing b by x
// in a, b, c passes through a, x, b, c to a, x, c.
void Value::replaceChild(Value* old, Value* child)
{
    insertChildBefore(child, old);
    deleteChild(old);
}

// `child` must be a child of this node. Clearing its links lets checkLinkable accept it again and
// keeps its destructor from unlinking it twice; its own subtree stays attached.
void Value::unlinkChild(Value* child)
{
    if (child->prev)
        child->prev->next = child->next;
    else
        firstChild = child->next;
    if (child->next)
        child->next->prev = child->prev;
    else
        lastChild = child->prev;
    child->parent = child->prev = child->next = nullptr;
    --childCount;
}

void Value::deleteChild(Value* child)
{
    unlinkChild(child);
    delete child;
}

Value* Value::findChild(const std::string& childName) const
{
    for (Value* child = firstChild; child; child = child->next) {
        if (child->name == childName)
            return child;
    }
    return nullptr;
}

Value* Value::childAt(int index) const
{
    Value* child = firstChild;
    for (int i = 0; child && i < index; ++i)
        child = child->next;
    return child;
}

// The reader's builder for documents: appends each value it reads, duplicate names included.
class DocumentBuilder {
public:
    using Slot = Value*;

    explicit DocumentBuilder(Root& root) : root(root) {}

    Slot top() { return &root; }
    Slot beginObject(Slot parent, std::string& name) { return add(parent, name, std::make_unique<Object>()); }
    Slot beginArray(Slot parent, std::string& name) { return add(parent, name, std::make_unique<Array>()); }
    void addString(Slot parent, std::string& name, std::string& value)
    {
        add(parent, name, std::make_unique<String>(std::move(value)));
    }
    void addNumber(Slot parent, std::string& name, double value) { add(parent, name, std::make_unique<Number>(value)); }
    void addBoolean(Slot parent, std::string& name, bool value) { add(parent, name, std::make_unique<Boolean>(value)); }
    void addNull(Slot parent, std::string& name) { add(parent, name, std::make_unique<Null>()); }
    void endContainer(Slot) {}

private:
    // The node is fresh, so it is appended without checkLinkable or a search for its name, which
    // is how duplicates survive. Its unique_ptr lets go just before appendChild, which cannot
    // throw, so no node leaks.
    Value* add(Value* parent, std::string& name, std::unique_ptr<Value> node)
    {
        node->name = std::move(name);
        Value* linked = node.release();
        parent->appendChild(linked);
        return linked;
    }

    Root& root;
};

// Root

Root* Root::clone() const { return static_cast<Root*>(cloneTree(*this)); }

void Root::parse(const char* text)
{
    if (text)
        parse(text, std::strlen(text));
}

void Root::parse(const std::string& text) { parse(text.data(), text.size()); }

void Root::parse(const char* text, std::size_t length)
{
    if (!text)
        return;
    // A failed read throws out of here with only `parsed` built, and its destructor frees the
    // partial tree.
    Root parsed;
    DocumentBuilder builder(parsed);
    JsonReader<DocumentBuilder>(text, length, builder).read();
    Value* value = parsed.getFirstChild();
    // The value must leave `parsed` first, or the destructor of `parsed` would delete it along
    // with the temporary root. The old child goes only after reading has ended, so the text may
    // lie in one of its strings.
    parsed.unlinkChild(value);
    if (Value* old = getFirstChild())
        deleteChild(old);
    appendChild(value);
}

void Root::print(std::ostream& stream, bool pretty) const
{
    Printer printer(stream, pretty);
    traverse(printer);
}

// An empty document raises plain JsonError, while a value of another kind raises JsonNull from
// toObject; a handler for JsonNull alone misses the first.
Object& Root::getObject()
{
    if (!getFirstChild())
        throw JsonError("value is not an object");
    return getFirstChild()->toObject();
}

Array& Root::getArray()
{
    if (!getFirstChild())
        throw JsonError("value is not an array");
    return getFirstChild()->toArray();
}

const Object& Root::getObject() const { return const_cast<Root*>(this)->getObject(); }
const Array& Root::getArray() const { return const_cast<Root*>(this)->getArray(); }

Object* Root::createRootObject()
{
    return static_cast<Object*>(linkValue(std::make_unique<Object>().release()));
}

Value* Root::linkValue(Value* value)
{
    if (!value)
        return nullptr;
    checkLinkable(*value);
    setName(*value, std::string());
    if (Value* old = getFirstChild())
        replaceChild(old, value);
    else
        appendChild(value);
    return value;
}

Value* Root::setValue(const Value* value)
{
    if (!value)
        return nullptr;
    // Cloning first lets `value` come from the child about to be deleted. The unique_ptr keeps the
    // copy until the link has succeeded, so a refusal, such as for a copied Root, frees it.
    std::unique_ptr<Value> copy(value->clone());
    linkValue(copy.get());
    return copy.release();
}

// Object

Object* Object::clone() const { return static_cast<Object*>(cloneTree(*this)); }

Value& Object::getValue(const std::string& name)
{
    if (Value* member = findChild(name))
        return *member;
    throw JsonNull("value not found: " + name);
}

const Value& Object::getValue(const std::string& name) const { return const_cast<Object*>(this)->getValue(name); }

Value* Object::linkValue(const std::string& name, Value* value)
{
    if (!value)
        return nullptr;
    checkLinkable(*value);
    setName(*value, name);
    // After {"a":1,"a":2} is parsed, linking a new "a" replaces the 1, and the 2 stays behind it.
    if (Value* old = findChild(name))
        replaceChild(old, value);
    else
        appendChild(value);
    return value;
}

// The catch takes in every exception, so a failed copy of the name also frees the value.
Value* Object::linkValueSafe(const std::string& name, Value* value)
{
    try {
        return linkValue(name, value);
    } catch (...) {
        discardRefused(value);
        throw;
    }
}

Value* Object::setValue(const std::string& name, const Value* value)
{
    if (!value)
        return nullptr;
    std::unique_ptr<Value> copy(value->clone());
    linkValue(name, copy.get());
    return copy.release();
}

// Removes just the first match, so a later member of the same name becomes the one getValue finds.
// A missing name is no error.
void Object::removeValue(const std::string& name)
{
    if (Value* member = findChild(name))
        deleteChild(member);
}

Object* Object::createObject(const std::string& name)
{
    return static_cast<Object*>(linkValueSafe(name, std::make_unique<Object>().release()));
}

Array* Object::createArray(const std::string& name)
{
    return static_cast<Array*>(linkValueSafe(name, std::make_unique<Array>().release()));
}

Number* Object::setNumber(const std::string& name, double value)
{
    return static_cast<Number*>(linkValueSafe(name, std::make_unique<Number>(value).release()));
}

String* Object::setString(const std::string& name, const std::string& value)
{
    return static_cast<String*>(linkValueSafe(name, std::make_unique<String>(value).release()));
}

String* Object::setString(const std::string& name, const char* value)
{
    return setString(name, std::string(value ? value : ""));
}

Boolean* Object::setBoolean(const std::string& name, bool value)
{
    return static_cast<Boolean*>(linkValueSafe(name, std::make_unique<Boolean>(value).release()));
}

// Array

Array* Array::clone() const { return static_cast<Array*>(cloneTree(*this)); }

Value& Array::getValue(int index)
{
    if (Value* element = childAt(index))
        return *element;
    throw JsonNull(kOutOfRange);
}

const Value& Array::getValue(int index) const { return const_cast<Array*>(this)->getValue(index); }

// The checks all run before the name is cleared. Inserting x at 1 into [a, b, c] gives [a, x, b,
// c], and replacing there gives [a, x, c]. Index 3 is refused for both, so adding at the end takes
// LinkAppend, which ignores the index.
Value* Array::linkValueInt(Value* value, int index, int mode)
{
    if (!value)
        return nullptr;
    checkLinkable(*value);
    if (mode != LinkAppend && mode != LinkInsert && mode != LinkReplace)
        throw JsonError("unknown link mode");
    Value* at = nullptr;
    if (mode != LinkAppend && !(at = childAt(index)))
        throw JsonError(kOutOfRange);
    setName(*value, std::string());
    if (mode == LinkAppend)
        appendChild(value);
    else if (mode == LinkInsert)
        insertChildBefore(value, at);
    else
        replaceChild(at, value);
    return value;
}

Value* Array::linkValueSafe(Value* value, int index, int mode)
{
    try {
        return linkValueInt(value, index, mode);
    } catch (...) {
        discardRefused(value);
        throw;
    }
}

// Unlike Object::removeValue, a missing element raises an error; a negative index removes the
// first.
void Array::removeValue(int index)
{
    Value* element = childAt(index);
    if (!element)
        throw JsonError(kOutOfRange);
    deleteChild(element);
}

// Leaves

String* String::clone() const { return static_cast<String*>(cloneTree(*this)); }
Number* Number::clone() const { return static_cast<Number*>(cloneTree(*this)); }
Boolean* Boolean::clone() const { return static_cast<Boolean*>(cloneTree(*this)); }
Null* Null::clone() const { return static_cast<Null*>(cloneTree(*this)); }

} // namespace jsondom
