#pragma once
// The engine's XML document. One class is both the document and every element
// in it: a document object is the root element of its file (the root's tag
// name is not kept), each child element is another cXML owned by its parent.
//
// Children are kept ordered by tag name: only children of the same name keep
// their order in the file, so walking children by index visits them by name.
// Attributes are kept ordered by name; a missing attribute reads as an empty
// text, the same as an empty one.
//
// While a text document is parsed, a first attribute "copy" fills the element
// with a deep copy of another node ("file|path/to/node", or "path/to/node"
// within the same document), and the child elements that follow inside such a
// copy change the copied children in place; a first attribute "remove" takes
// the matched child out. A file that starts with ">" holds the binary form.

#include <memory>
#include <string_view>
#include <vector>

#include "base/engine_string.h"
#include "base/math_types.h"
#include "files/i_file.h"
#include "files/resource.h"
#include "files/xml_attributes.h"
#include "files/xml_children.h"

namespace Engine
{

class iXML;
class cXML;
struct sIncludePath;

// Child nodes appended by get and getAll; the caller owns the list, not the nodes.
using TAG_LIST = std::vector<iXML*>;
// Frees a child node; one made in its document's store is only destroyed,
// its memory going with the store.
struct sNodeDelete
{
    void operator()(cXML* _node) const;
};
// Children by tag name (bytes compared as unsigned); equal names keep the order
// they were added in. The names lie in the store of the node's document.
using TAG_MAP = cChildMap<cXML, sNodeDelete>;

class iXML
{
public:
    using ATTRIBUTE_MAP = cAttributeMap;

    // Called by every user after reading; a document stays where it is.
    virtual Bool release() = 0;
    virtual ~iXML() {}

    // Appends every child of that name, in their order; returns how many.
    virtual UInt get(const String& _prop_name, TAG_LIST& _res) const = 0;
    // The first child of that name; false (and _res untouched) when there is none.
    virtual Bool get(const String& _prop_name, iXML*& _res) const = 0;
    // The child at that position of the name-ordered children.
    virtual Bool get(UInt _index, iXML*& _res, String* _name = nullptr) const = 0;

    // The text of the first child of that name, converted; false and _res
    // untouched when there is no such child. UInt and ULong are one type here,
    // as are Int and Long, so each has one form.
    virtual Bool getNode(const String& _prop_name, Bool& _res) const = 0;
    virtual Bool getNode(const String& _prop_name, DXColor& _res) const = 0;
    virtual Bool getNode(const String& _prop_name, Vector2& _res) const = 0;
    virtual Bool getNode(const String& _prop_name, LongLong& _res) const = 0;
    virtual Bool getNode(const String& _prop_name, Double& _res) const = 0;
    virtual Bool getNode(const String& _prop_name, Float& _res) const = 0;
    virtual Bool getNode(const String& _prop_name, ULong& _res) const = 0;
    virtual Bool getNode(const String& _prop_name, Int& _res) const = 0;
    virtual Bool getNode(const String& _prop_name, WString& _res) const = 0;
    virtual Bool getNode(const String& _prop_name, String& _res) const = 0;

    // Appends the children of that name, then those of every descendant;
    // returns the list's size afterwards.
    virtual UInt getAll(const String& _prop_name, TAG_LIST& _res) = 0;

    // The node's own text (its character data outside child elements,
    // untrimmed) as each type. A text that holds no value gives 0.
    virtual String getValueString() const = 0;
    virtual WString getValueWString() const = 0;
    virtual Float getValueFloat() const = 0;
    virtual Double getValueDouble() const = 0;
    virtual Int getValueInt() const = 0;
    virtual UInt getValueUInt() const = 0;
    virtual Long getValueLong() const = 0;
    virtual ULong getValueULong() const = 0;
    virtual LongLong getValueLongLong() const = 0;
    virtual Vector2 getValueVector2() const = 0;
    virtual DXColor getValueDXColor() const = 0;
    virtual Bool getValueBool() const = 0;

    // The attribute's value; a shared empty text when the node has none.
    virtual const WString& operator[](const char16_t* _prop_name) const = 0;
    virtual const WString& operator[](const WString& _prop_name) const = 0;

    virtual UInt getNodeCount() const = 0;
    virtual UInt getNodeCount(const String& _prop_name) const = 0;
    virtual UInt getAttributeCount() const = 0;
    virtual UInt getChildCount() const = 0;
};

class cXML : public iXML, public iResource
{
public:
    // Parse-time record of one open element: the tag name of its latest child
    // element and how many children in an unbroken row carried that name.
    struct sTagRun
    {
        String name;
        Int count = 0;
    };

    // Loads the file through the file manager, as text or binary. A copy in
    // the writable folder that does not load is renamed aside once (its name
    // and ".damaged", replacing an older copy of that name), the error goes
    // to the log "error", and the copy it hid is loaded instead. Fails with
    // the parse message ("The file is empty." for an empty one), " filename: "
    // and the name (also when nothing lay under the damaged copy).
    explicit cXML(const String& _filename);
    // Reads the whole open file; fails with the parse message alone. The file
    // stays open and belongs to the caller.
    explicit cXML(iFile* file);
    // Parses a text document in memory. A parse error raises nothing: the
    // elements built before it stay.
    cXML(const char* s, int len);
    // An empty node.
    cXML();
    ~cXML() override;

    // True when parsed (a length of 0 is an empty success); else false with
    // the parse message in error.
    Bool readFromMemory(const char* data, int len, String& error);
    // Reads the file's whole size and parses it as text or, when the first
    // byte is ">", as binary.
    Bool readFromFile(iFile* file, String& error);

    // Both faces: changes nothing, answers true.
    Bool release() override;

    UInt get(const String& _prop_name, TAG_LIST& _res) const override;
    Bool get(const String& _prop_name, iXML*& _res) const override;
    Bool get(UInt _index, iXML*& _res, String* _name = nullptr) const override;

    Bool getNode(const String& _prop_name, Bool& _res) const override;
    Bool getNode(const String& _prop_name, DXColor& _res) const override;
    Bool getNode(const String& _prop_name, Vector2& _res) const override;
    Bool getNode(const String& _prop_name, LongLong& _res) const override;
    Bool getNode(const String& _prop_name, Double& _res) const override;
    Bool getNode(const String& _prop_name, Float& _res) const override;
    Bool getNode(const String& _prop_name, ULong& _res) const override;
    Bool getNode(const String& _prop_name, Int& _res) const override;
    Bool getNode(const String& _prop_name, WString& _res) const override;
    Bool getNode(const String& _prop_name, String& _res) const override;

    UInt getAll(const String& _prop_name, TAG_LIST& _res) override;

    String getValueString() const override;
    WString getValueWString() const override;
    Float getValueFloat() const override;
    Double getValueDouble() const override;
    Int getValueInt() const override;
    UInt getValueUInt() const override;
    Long getValueLong() const override;
    ULong getValueULong() const override;
    LongLong getValueLongLong() const override;
    Vector2 getValueVector2() const override;
    DXColor getValueDXColor() const override;
    Bool getValueBool() const override;

    const WString& operator[](const char16_t* _prop_name) const override;
    const WString& operator[](const WString& _prop_name) const override;

    UInt getNodeCount() const override;
    UInt getNodeCount(const String& _prop_name) const override;
    UInt getAttributeCount() const override;
    UInt getChildCount() const override;

    // The first child entry (tag name and node).
    TAG_MAP::iterator getFirst();
    const iXML::ATTRIBUTE_MAP& getAttributes() const;
    // The attribute at that position of the name order, through one shared
    // iterator that the next call moves; null past the end.
    iXML::ATTRIBUTE_MAP::const_iterator* operator[](UInt _index) const;
    iXML::ATTRIBUTE_MAP::const_iterator getFirstAttribute() const;

    eResourceType getType() const override;

    // Writes the binary form into the file of that name in the writable folder.
    Bool writeBinary(const String& _filename) const;
    // Writes this node's record (and its subtree) at the file's position,
    // after a leading ">" when _root_tag is set.
    Bool writeBinary(iFile* file, Bool _root_tag = true) const;
    // Fills this node from a binary record of _size bytes (starting with the
    // ">" when _root_tag is set); returns the bytes consumed. Data that ends
    // early or nests too deeply raises an error.
    ULong readBinary(const Byte* _s, ULong _size, Bool _root_tag);

    // Nesting deeper than this is refused, in text and in binary form.
    static constexpr UInt kMaxDepth = 1024;

    // What a document holds while it is parsed (defined with the parser).
    struct sParseState;

private:
    friend struct sNodeDelete;

    // Empties the node: attributes, children and text.
    void clear();
    // A new empty node in the store, or on its own without one.
    static TAG_MAP::pointer makeNode(cXMLStore* _store);
    // Replaces the content of _destination by a deep copy of _source, its
    // new nodes and names made in the parsed document's store.
    static void deepCopy(const cXML& _source, cXML& _destination, sParseState& _state);
    // _name's bytes lie in a store that outlives the child; a grown child
    // array goes into _store when there is one (which outlives this node).
    void addChild(std::string_view _name, TAG_MAP::pointer&& _child, cXMLStore* _store);
    // The store this node's own parses put their nodes and texts in, made at
    // the first.
    cXMLStore& ownStore(std::size_t _first_block);
    // The node's own text (a parsed text becomes a string when first read).
    const WString& value() const;
    // The node's own text as a string to change, made when there is none.
    WString& valueToChange();
    cXML* firstChild(std::string_view _prop_name) const;
    template <class _Class>
    Bool getNodeValue(const String& _prop_name, _Class& _res) const;
    // Reads a binary record within _size bytes; 0 and the reason in _error
    // when the data ends early or nests too deeply.
    ULong readBinaryRecord(const Byte* _s, ULong _size, Bool _root_tag, String& _error);
    // The include of a first attribute "copy" into _node.
    static void include(cXML& _document, cXML& _node, const sIncludePath& _path);

    // The parser's callbacks; the user data is the document being parsed.
    static void onStartElement(void* _user_data, const char* _name, const char** _atts);
    static void onDataElement(void* _user_data, const char* _s, Int _len);
    static void onEndElement(void* _user_data, const char* _name);
    // Pops the innermost open element, giving it the text gathered for it.
    static void closeElement(sParseState& _state);

    // The nodes and texts that parsing this node made; it goes after every
    // member that uses it.
    std::unique_ptr<cXMLStore> m_store;
    iXML::ATTRIBUTE_MAP m_attributes;
    TAG_MAP m_children;
    // Either the text (made when there is one), or (parsed and not yet
    // read) where its UTF-8 form lies in the store of this node's document.
    mutable std::unique_ptr<WString> m_value;
    mutable const char* m_stored_value = nullptr;
    mutable UInt m_stored_value_length = 0;
    Bool m_merge = false;
    // Made in its document's store.
    Bool m_in_store = false;
    // Only while this document parses: the parser and its stacks.
    std::unique_ptr<sParseState> m_parse;
};

}  // namespace Engine
