// framework/CSMJsonObject.h
#pragma once

// A JSON object of the facade: a map from key to value, ordered byte-wise by key. Reading
// never fails: a key that is missing or holds another kind gives the getter's default (a
// number is never read as a string, nor the reverse). Nested containers are shared, not copied.

#include <boost/any.hpp>

#include <map>
#include <memory>
#include <string>

class CSMJsonArray;

class CSMJsonObject {
public:
    using Values = std::map<std::string, boost::any>;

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
    void appendJsonText(std::string& out, int depth) const;

    Values values;
};
