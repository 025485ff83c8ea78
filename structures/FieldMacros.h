// The two macros with which Layout_Common.h and Layout_IFO.h list fields and
// tables, each member named once. Both headers include this file at their
// top and undefine the macros at their end; it has no include guard.
//
//   FIELD(Name) or FIELD(Name, Meaning)   a field of Record
//   TABLE(Name, Start_Sector, OK)         a table of Record
//
// in the scope of a specialisation that declares `using Record = ...;`.
#ifndef FIELD
#define FIELD(Name, ...)                                                                                   \
    ::layout::Field<Record, decltype(Record::Name)>                                                        \
    {                                                                                                       \
        #Name, &Record::Name, offsetof(Record, Name) __VA_OPT__(, ::layout::Meaning::__VA_ARGS__)           \
    }
#endif

#ifndef TABLE
#define TABLE(Name, Start_Sector, OK)                                                                      \
    ::layout::TableEntry<Record, decltype(Record::Name)>                                                   \
    {                                                                                                       \
        #Name, &Record::Name, &Record::Start_Sector, &Record::OK                                           \
    }
#endif
