// framework/CSMJsonObject.h
#pragma once

// A JSON object of the facade: a map from key to value, ordered byte-wise by key (held as a
// sorted vector: one block per object, searched by halves). Reading never fails: a key that is
// missing or holds another kind gives the getter's default (a number is never read as a
// string, nor the reverse). Nested containers are shared, not copied.

#include <boost/any.hpp>

#include <memory>
#include <string>
#include <utility>
#include <vector>

class CSMJsonArray;

class CSMJsonObject {
public:
    using Entry = std::pair<std::string, boost::any>;
    // Sorted byte-wise by key, each key once.
    using Values = std::vector<Entry>;

    std::string getString(const std::string& key) const;
    double getNumber(const std::string& key) const;
    bool getBool(const std::string& key) const;
    std::shared_ptr<CSMJsonObject> getObject(const std::string& key) const;
    std::shared_ptr<CSMJsonArray> getArray(const std::string& key) const;
    bool getIsValidKey(const std::string& key) const;

    // Each sets the key, replacing any earlier value; an int is stored as a double.
    void addValue(const std::string& key, const std::string& value);
    void addValue(const std::string& key, const char* value);
    void addValue(const std::string& key, double value);
    void addValue(const std::string& key, int value);
    void addValue(const std::string& key, bool value);
    void addValue(const std::string& key, std::shared_ptr<CSMJsonObject> value);
    void addValue(const std::string& key, std::shared_ptr<CSMJsonArray> value);
    // Sets the key when `value` is of a kind `CSMJsonValue::accept` takes; ignores it otherwise.
    void addAnyValue(const std::string& key, const boost::any& value);

    const Values& getValues() const { return values; }

    // The object as compact JSON text, keys in order (see `CSMJsonValue::appendText`).
    std::string getJsonString() const;

private:
    friend class CSMJsonBuilder;
    friend class CSMJsonValue;

    template <class T>
    const T* find(const std::string& key) const;
    Values::const_iterator position(const std::string& key) const;
    void set(const std::string& key, boost::any&& value);
    // Byte-wise key order, written out: keys are short, and a library call per comparison
    // costs more than the comparison.
    static bool keyLess(const std::string& a, const std::string& b);
    void appendJsonText(std::string& out, int depth) const;

    Values values;
};
