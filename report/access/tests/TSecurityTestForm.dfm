object SecurityTestForm: TSecurityTestForm
  Left = 0
  Top = 0
  Width = 320
  Height = 120
  Caption = 'Orders'
  Group = 'Sales'
  OldCreateOrder = True
  object alMain: TActionList
    object actDelete: TSecuredTestAction
      Caption = 'Delete'
      EnableSecurity = True
      OnExecute = actDeleteExecute
    end
    object actPrint: TSecuredTestAction
      Caption = 'Print'
      EnableSecurity = True
      OnExecute = actPrintExecute
    end
    object actExport: TSecuredTestAction
      Caption = 'Export'
      EnableSecurity = False
    end
    object actHelp: TAction
      Caption = 'Help'
    end
  end
  object btnDelete: TXBitBtn
    Left = 8
    Top = 8
    Width = 100
    Height = 25
    Action = actDelete
  end
  object btnPrint: TXBitBtn
    Left = 116
    Top = 8
    Width = 100
    Height = 25
    Action = actPrint
  end
end
