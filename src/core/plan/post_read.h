#pragma once
// What reading a plan checks once every link is resolved: the links' rules
// (a link that breaks its kind's rule is dropped), and the names that must be
// single (stamps' names, TV numbers). Each finding is told, naming the
// elements.
namespace beb {

class PlanDocument;
class MessageService;

void NachLesenPruefen(PlanDocument& doc, MessageService& msg);

} // namespace beb
