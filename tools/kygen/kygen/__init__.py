"""kygen: writes the C++ of the data model from the declarations in schema/."""
